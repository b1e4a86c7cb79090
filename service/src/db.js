'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const Database = require('better-sqlite3');

const SCHEMA = `
CREATE TABLE IF NOT EXISTS file (
  id INTEGER PRIMARY KEY,
  path TEXT NOT NULL UNIQUE,
  type TEXT NOT NULL,
  content BLOB NOT NULL
);
CREATE TABLE IF NOT EXISTS quiz (
  id INTEGER PRIMARY KEY,
  title TEXT NOT NULL,
  "order" INTEGER NOT NULL,
  Icon_id INTEGER REFERENCES file(id)
);
CREATE TABLE IF NOT EXISTS quiz_group (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  quiz_id INTEGER NOT NULL REFERENCES quiz(id),
  sort INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS question (
  id INTEGER PRIMARY KEY,
  quiz_group_id INTEGER NOT NULL REFERENCES quiz_group(id),
  question_text TEXT NOT NULL,
  hint_text TEXT NOT NULL,
  feedback_text TEXT NOT NULL,
  sort INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS option (
  id INTEGER PRIMARY KEY,
  question_id INTEGER NOT NULL REFERENCES question(id),
  option_text TEXT NOT NULL,
  is_correct INTEGER NOT NULL,
  sort INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS user (
  id INTEGER PRIMARY KEY,
  username TEXT NOT NULL UNIQUE,
  full_name TEXT NOT NULL DEFAULT '',
  created_at TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS session (
  token_hash TEXT PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES user(id),
  created_at TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS otp (
  mobile TEXT PRIMARY KEY,
  code TEXT NOT NULL,
  expires_at INTEGER NOT NULL,
  failed_attempts INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS otp_send (
  mobile TEXT NOT NULL,
  sent_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS otp_send_mobile ON otp_send (mobile, sent_at);
CREATE TABLE IF NOT EXISTS response (
  id INTEGER PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES user(id),
  question_id INTEGER NOT NULL REFERENCES question(id),
  selected_option_id INTEGER NOT NULL REFERENCES option(id),
  submitted_at TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS response_user_question ON response (user_id, question_id);
CREATE INDEX IF NOT EXISTS quiz_group_quiz ON quiz_group (quiz_id);
CREATE INDEX IF NOT EXISTS question_group ON question (quiz_group_id);
CREATE INDEX IF NOT EXISTS option_question ON option (question_id);
`;

function defaultDbPath() {
  const dataHome = process.env.XDG_DATA_HOME || path.join(os.homedir(), '.local', 'share');
  return path.join(dataHome, 'lumaso-service', 'service.db');
}

function openDatabase(file) {
  if (file !== ':memory:') fs.mkdirSync(path.dirname(file), { recursive: true });
  const db = new Database(file);
  if (file !== ':memory:') db.pragma('journal_mode = WAL');
  // Every commit reaches the disk before the answer that reports it is sent.
  db.pragma('synchronous = FULL');
  db.pragma('foreign_keys = ON');
  db.exec(SCHEMA);
  return db;
}

module.exports = { openDatabase, defaultDbPath };
