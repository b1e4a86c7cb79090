'use strict';
const fs = require('node:fs');
const path = require('node:path');

// A content file: one JSON object of flat lists whose records name their
// parent by id. `fields` gives each field's kind (a trailing "?" makes it
// optional, null included); `refers` names the list that a field's id must be in.
const LISTS = [
  { key: 'icons', noun: 'icon', optional: true, fields: { id: 'id', file: 'text' } },
  {
    key: 'categories',
    noun: 'category',
    fields: { id: 'id', title: 'text', order: 'int', icon: 'id?' },
    refers: { icon: 'icons' },
  },
  { key: 'sections', noun: 'section', fields: { id: 'id', category: 'id', name: 'text' }, refers: { category: 'categories' } },
  {
    key: 'questions',
    noun: 'question',
    fields: { id: 'id', section: 'id', text: 'text', hint: 'text', feedback: 'text' },
    refers: { section: 'sections' },
  },
  {
    key: 'options',
    noun: 'option',
    fields: { id: 'id', question: 'id', text: 'text', correct: 'bool' },
    refers: { question: 'questions' },
  },
];

const KINDS = {
  id: [(v) => Number.isSafeInteger(v) && v > 0, 'a whole number above 0'],
  int: [Number.isSafeInteger, 'a whole number'],
  text: [(v) => typeof v === 'string', 'a text'],
  bool: [(v) => typeof v === 'boolean', 'true or false'],
};

class ContentError extends Error {}

// Reads and checks a whole content file, icons included, before anything is
// written: returns the catalogue's rows (see seed.js) or throws a ContentError
// naming the file and the first bad record.
function readContentFile(file) {
  const fail = (text) => {
    throw new ContentError(`${file}: ${text}`);
  };
  let text;
  try {
    text = fs.readFileSync(file, 'utf8');
  } catch (error) {
    fail(`cannot be read (${error.code ?? error.message})`);
  }
  let content;
  try {
    content = JSON.parse(text);
  } catch (error) {
    fail(`is not JSON (${error.message})`);
  }
  if (content === null || typeof content !== 'object' || Array.isArray(content)) {
    fail('must hold one JSON object of the lists icons, categories, sections, questions and options');
  }
  for (const key of Object.keys(content)) {
    if (!LISTS.some((list) => list.key === key)) fail(`"${key}" is not a list of a content file`);
  }

  const ids = {};
  const checked = {};
  for (const { key, noun, optional, fields, refers = {} } of LISTS) {
    const records = content[key] ?? (optional ? [] : fail(`the list "${key}" is missing`));
    if (!Array.isArray(records)) fail(`"${key}" must be a list`);
    ids[key] = new Map();
    checked[key] = records.map((record, index) => {
      let where = `${key}[${index}]`;
      const bad = (problem) => fail(`${where}: ${problem}`);
      if (record === null || typeof record !== 'object' || Array.isArray(record)) bad(`a ${noun} must be an object`);
      if (KINDS.id[0](record.id)) where += ` (id ${record.id})`;
      for (const name of Object.keys(record)) {
        if (!Object.hasOwn(fields, name)) bad(`"${name}" is not a field of a ${noun}`);
      }
      for (const [name, kind] of Object.entries(fields)) {
        const value = record[name];
        const optionalField = kind.endsWith('?');
        if (value === undefined || value === null) {
          if (optionalField) continue;
          bad(`"${name}" is missing`);
        }
        const [valid, description] = KINDS[kind.replace('?', '')];
        if (!valid(value)) bad(`"${name}" must be ${description}`);
        const target = refers[name];
        if (target && !ids[target].has(value)) bad(`${name} ${value} is not among the ${target}`);
      }
      const earlier = ids[key].get(record.id);
      if (earlier !== undefined) bad(`the id ${record.id} is already used by ${key}[${earlier}]`);
      ids[key].set(record.id, index);
      return { record, bad };
    });
  }

  const names = new Map();
  const icons = checked.icons.map(({ record, bad }, index) => {
    const name = path.basename(record.file);
    if (!name.toLowerCase().endsWith('.svg')) bad(`"file" must name an .svg file`);
    if (names.has(name)) bad(`the file name ${name} is already used by icons[${names.get(name)}]`);
    names.set(name, index);
    let svg;
    try {
      svg = fs.readFileSync(path.resolve(path.dirname(file), record.file));
    } catch (error) {
      bad(`${record.file} cannot be read (${error.code ?? error.message})`);
    }
    return { id: record.id, path: `uploads/${name}`, type: 'image/svg+xml', content: svg };
  });
  const rows = (key) => checked[key].map(({ record }, sort) => ({ ...record, sort }));
  return {
    icons,
    categories: rows('categories').map(({ id, title, order, icon }) => ({ id, title, order, iconId: icon ?? null })),
    sections: rows('sections'),
    questions: rows('questions'),
    options: rows('options'),
  };
}

module.exports = { readContentFile, ContentError };
