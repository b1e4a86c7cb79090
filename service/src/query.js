'use strict';
const { COLLECTIONS } = require('./collections');
const { HttpError, parseJsonObject } = require('./errors');

const MAX_SELECT_PATHS = 50;
const MAX_PATH_DEPTH = 4;
const MAX_LIMIT = 1_000_000;

const quote = (column) => `"${column}"`;

// "quiz_groups.questions,quiz_groups.name" -> { quiz_groups: { questions: {} } }:
// the relations to expand, each with the relations to expand inside it.
function parseSelect(collectionName, text) {
  const tree = {};
  if (text === null || text === '') return tree;
  const paths = text.split(',');
  if (paths.length > MAX_SELECT_PATHS) throw new HttpError(400, 'Too many fields in select.');
  for (const dotted of paths) {
    const steps = dotted.split('.');
    if (steps.length > MAX_PATH_DEPTH) throw new HttpError(400, `Field path too deep in select: ${dotted}`);
    let collection = COLLECTIONS[collectionName];
    let node = tree;
    steps.forEach((step, i) => {
      const relation = Object.hasOwn(collection.relations, step) ? collection.relations[step] : null;
      if (relation) {
        node[step] ??= {};
        node = node[step];
        collection = COLLECTIONS[relation.one ?? relation.many];
        return;
      }
      const plain = Object.hasOwn(collection.fields, step) || Object.hasOwn(collection.computed ?? {}, step);
      if (!plain) throw new HttpError(400, `Unknown field in select: ${dotted}`);
      if (i !== steps.length - 1) throw new HttpError(400, `Field ${step} has no fields of its own: ${dotted}`);
    });
  }
  return tree;
}

// Compact JSON of one object: a number for equality, null for a missing value,
// {"$in":[numbers]} for membership. Returns SQL conditions with their parameters.
function parseFilter(collectionName, text) {
  if (text === null) return { conditions: [], params: [], keys: {} };
  const filter = parseJsonObject(text, 'filter');
  const { fields } = COLLECTIONS[collectionName];
  const conditions = [];
  const params = [];
  for (const [key, value] of Object.entries(filter)) {
    if (!Object.hasOwn(fields, key)) throw new HttpError(400, `Unknown field in filter: ${key}`);
    if (value === null) {
      conditions.push(`${quote(key)} IS NULL`);
    } else if (Number.isFinite(value)) {
      conditions.push(`${quote(key)} = ?`);
      params.push(value);
    } else if (isMembership(value)) {
      conditions.push(`${quote(key)} IN (SELECT value FROM json_each(?))`);
      params.push(JSON.stringify(value.$in));
    } else {
      throw new HttpError(400, `Unsupported filter value for ${key}.`);
    }
  }
  return { conditions, params, keys: filter };
}

function isMembership(value) {
  return (
    typeof value === 'object' &&
    !Array.isArray(value) &&
    Object.keys(value).length === 1 &&
    Array.isArray(value.$in) &&
    value.$in.every(Number.isFinite)
  );
}

function parseSort(collectionName, text) {
  if (text === null) return null;
  if (!Object.hasOwn(COLLECTIONS[collectionName].fields, text)) {
    throw new HttpError(400, `Unknown sort field: ${text}`);
  }
  return text;
}

function parseLimit(text) {
  if (text === null) return null;
  if (!/^\d{1,15}$/.test(text)) throw new HttpError(400, 'The limit must be a whole number.');
  return Math.min(Number(text), MAX_LIMIT);
}

// A filter that names another user than the signed-in one is refused, not emptied.
function refuseOtherOwners(collection, keys, ctx) {
  if (!collection.owner) return;
  const wanted = keys[collection.owner];
  const others =
    typeof wanted === 'number' ? [wanted] : wanted && Array.isArray(wanted.$in) ? wanted.$in : [];
  if (others.some((id) => id !== ctx.userId)) {
    throw new HttpError(403, 'You may only read or change your own responses.');
  }
}

// The condition that keeps an owned collection to the signed-in user's rows; null for the others.
function ownerOnly(collection, ctx) {
  return collection.owner ? { sql: `${quote(collection.owner)} = ?`, param: ctx.userId } : null;
}

class Query {
  constructor(db) {
    this.db = db;
    this.statements = new Map();
  }

  prepare(sql) {
    let statement = this.statements.get(sql);
    if (!statement) {
      statement = this.db.prepare(sql);
      if (this.statements.size > 500) this.statements.clear();
      this.statements.set(sql, statement);
    }
    return statement;
  }

  // Every read passes here, so an owned collection only ever gives the signed-in user's rows.
  select(collection, conditions, params, ctx, { sort = null, limit = null } = {}) {
    const owner = ownerOnly(collection, ctx);
    const all = owner ? [...conditions, owner.sql] : conditions;
    const values = owner ? [...params, owner.param] : params;
    const columns = Object.keys(collection.fields).map(quote).join(', ');
    const where = all.length ? ` WHERE ${all.join(' AND ')}` : '';
    const order = (sort ? [sort, 'id'] : collection.orderBy).map(quote).join(', ');
    const limitSql = limit === null ? '' : ' LIMIT ?';
    const sql = `SELECT ${columns} FROM ${quote(collection.table)}${where} ORDER BY ${order}${limitSql}`;
    return this.prepare(sql).all(...values, ...(limit === null ? [] : [limit]));
  }

  // Rows of `name` whose `column` is one of `ids`.
  rowsWhereIn(name, column, ids, ctx) {
    const condition = `${quote(column)} IN (SELECT value FROM json_each(?))`;
    return this.select(COLLECTIONS[name], [condition], [JSON.stringify(ids)], ctx);
  }

  records(name, rows, tree, ctx) {
    const collection = COLLECTIONS[name];
    const records = rows.map((row) => toRecord(collection, row, ctx));
    for (const [relationName, subtree] of Object.entries(tree)) {
      const relation = collection.relations[relationName];
      if (relation.one) {
        const ids = [...new Set(rows.map((row) => row[relation.key]).filter((id) => id !== null))];
        const targets = ids.length ? this.rowsWhereIn(relation.one, 'id', ids, ctx) : [];
        const byId = new Map();
        this.records(relation.one, targets, subtree, ctx).forEach((record) => byId.set(record.id, record));
        records.forEach((record, i) => {
          record[relationName] = byId.get(rows[i][relation.key]) ?? null;
        });
      } else {
        const ids = rows.map((row) => row.id);
        const targets = ids.length ? this.rowsWhereIn(relation.many, relation.foreign, ids, ctx) : [];
        const byParent = new Map(ids.map((id) => [id, []]));
        const expanded = this.records(relation.many, targets, subtree, ctx);
        expanded.forEach((record, i) => byParent.get(targets[i][relation.foreign]).push(record));
        records.forEach((record) => {
          record[relationName] = byParent.get(record.id);
        });
      }
    }
    return records;
  }

  list(name, params, ctx) {
    const collection = COLLECTIONS[name];
    const tree = parseSelect(name, params.get('select'));
    const filter = parseFilter(name, params.get('filter'));
    const sort = parseSort(name, params.get('sort'));
    const limit = parseLimit(params.get('limit'));
    refuseOtherOwners(collection, filter.keys, ctx);
    const rows = this.select(collection, filter.conditions, filter.params, ctx, { sort, limit });
    return this.records(name, rows, tree, ctx);
  }

  one(name, id, params, ctx) {
    const collection = COLLECTIONS[name];
    const tree = parseSelect(name, params.get('select'));
    const rows = this.select(collection, ['"id" = ?'], [id], ctx);
    if (rows.length === 0) throw new HttpError(404, `No ${name} record with id ${id}.`);
    return this.records(name, rows, tree, ctx)[0];
  }

  // Deletes the owner's rows that match the filter; returns how many went.
  remove(name, params, ctx) {
    const collection = COLLECTIONS[name];
    if (params.get('filter') === null) throw new HttpError(400, 'A filter is required to delete records.');
    const filter = parseFilter(name, params.get('filter'));
    refuseOtherOwners(collection, filter.keys, ctx);
    const owner = ownerOnly(collection, ctx);
    const conditions = [...filter.conditions, owner.sql];
    const sql = `DELETE FROM ${quote(collection.table)} WHERE ${conditions.join(' AND ')}`;
    return this.prepare(sql).run(...filter.params, owner.param).changes;
  }
}

function toRecord(collection, row, ctx) {
  const record = {};
  for (const [field, type] of Object.entries(collection.fields)) {
    record[field] = type === 'bool' ? row[field] === 1 : row[field];
  }
  for (const [field, compute] of Object.entries(collection.computed ?? {})) {
    record[field] = compute(row, ctx);
  }
  return record;
}

module.exports = { Query, parseSelect, parseFilter };
