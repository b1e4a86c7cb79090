'use strict';
const { COLLECTIONS } = require('./collections');
const { HttpError } = require('./errors');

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
  let filter;
  try {
    filter = JSON.parse(text);
  } catch {
    throw new HttpError(400, 'The filter is not valid JSON.');
  }
  if (filter === null || typeof filter !== 'object' || Array.isArray(filter)) {
    throw new HttpError(400, 'The filter must be a JSON object.');
  }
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

// The owner's rows only: a filter that names another user is refused, not emptied.
function ownerCondition(collection, keys, ctx) {
  if (!collection.owner) return null;
  const wanted = keys[collection.owner];
  const others =
    typeof wanted === 'number' ? [wanted] : wanted && Array.isArray(wanted.$in) ? wanted.$in : [];
  if (others.some((id) => id !== ctx.userId)) {
    throw new HttpError(403, 'You may only read or change your own responses.');
  }
  return { sql: `${quote(collection.owner)} = ?`, param: ctx.userId };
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

  select(collection, conditions, params, { sort = null, limit = null } = {}) {
    const columns = Object.keys(collection.fields).map(quote).join(', ');
    const where = conditions.length ? ` WHERE ${conditions.join(' AND ')}` : '';
    const order = (sort ? [sort, 'id'] : collection.orderBy).map(quote).join(', ');
    const limitSql = limit === null ? '' : ' LIMIT ?';
    const sql = `SELECT ${columns} FROM ${quote(collection.table)}${where} ORDER BY ${order}${limitSql}`;
    return this.prepare(sql).all(...params, ...(limit === null ? [] : [limit]));
  }

  // Rows of `name` whose `column` is one of `ids`, limited to the owner where needed.
  rowsWhereIn(name, column, ids, ctx) {
    const collection = COLLECTIONS[name];
    const conditions = [`${quote(column)} IN (SELECT value FROM json_each(?))`];
    const params = [JSON.stringify(ids)];
    if (collection.owner) {
      conditions.push(`${quote(collection.owner)} = ?`);
      params.push(ctx.userId);
    }
    return this.select(collection, conditions, params);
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
    const conditions = [...filter.conditions];
    const values = [...filter.params];
    const owner = ownerCondition(collection, filter.keys, ctx);
    if (owner) {
      conditions.push(owner.sql);
      values.push(owner.param);
    }
    const rows = this.select(collection, conditions, values, { sort, limit });
    return this.records(name, rows, tree, ctx);
  }

  one(name, id, params, ctx) {
    const collection = COLLECTIONS[name];
    const tree = parseSelect(name, params.get('select'));
    const conditions = ['"id" = ?'];
    const values = [id];
    if (collection.owner) {
      conditions.push(`${quote(collection.owner)} = ?`);
      values.push(ctx.userId);
    }
    const rows = this.select(collection, conditions, values);
    if (rows.length === 0) throw new HttpError(404, `No ${name} record with id ${id}.`);
    return this.records(name, rows, tree, ctx)[0];
  }

  // Deletes the owner's rows that match the filter; returns how many went.
  remove(name, params, ctx) {
    const collection = COLLECTIONS[name];
    if (params.get('filter') === null) throw new HttpError(400, 'A filter is required to delete records.');
    const filter = parseFilter(name, params.get('filter'));
    const owner = ownerCondition(collection, filter.keys, ctx);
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
