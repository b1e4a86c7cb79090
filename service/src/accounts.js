'use strict';
const crypto = require('node:crypto');
const { HttpError } = require('./errors');

const CODE_LIFETIME_MS = 10 * 60 * 1000;
const SEND_WINDOW_MS = 60 * 60 * 1000;
const MAX_SENDS_PER_WINDOW = 5;
// Wrong guesses that use up a code, so six digits cannot be tried through.
const MAX_FAILED_ATTEMPTS = 5;
const MAX_NAME_LENGTH = 200;

const hashToken = (token) => crypto.createHash('sha256').update(token).digest('hex');

function requireMobile(body) {
  const { mobile } = body;
  if (typeof mobile !== 'string' || !/^\d{4,15}$/.test(mobile)) {
    throw new HttpError(400, 'A mobile number of 4 to 15 digits is required.');
  }
  return mobile;
}

function requireCode(body) {
  const code = typeof body.otp === 'number' ? String(body.otp) : body.otp;
  if (typeof code !== 'string' || code === '') throw new HttpError(400, 'The one-time code is required.');
  return code;
}

function optionalName(body) {
  const name = body.full_name ?? '';
  if (typeof name !== 'string') throw new HttpError(400, 'The full name must be text.');
  if (name.length > MAX_NAME_LENGTH) throw new HttpError(400, 'The full name is too long.');
  return name;
}

class Accounts {
  // `devCode` fixes every code (tests); `now` and `log` are injectable for tests.
  constructor(db, { devCode = null, now = Date.now, log = console.log } = {}) {
    this.db = db;
    this.devCode = devCode;
    this.now = now;
    this.log = log;
    this.sql = {
      userByName: db.prepare('SELECT id, username, full_name FROM user WHERE username = ?'),
      userById: db.prepare('SELECT id, username, full_name FROM user WHERE id = ?'),
      insertUser: db.prepare('INSERT INTO user (username, full_name, created_at) VALUES (?, ?, ?)'),
      updateName: db.prepare('UPDATE user SET full_name = ? WHERE id = ?'),
      recentSends: db.prepare('SELECT COUNT(*) AS n FROM otp_send WHERE mobile = ? AND sent_at > ?'),
      dropOldSends: db.prepare('DELETE FROM otp_send WHERE sent_at <= ?'),
      recordSend: db.prepare('INSERT INTO otp_send (mobile, sent_at) VALUES (?, ?)'),
      putCode: db.prepare(
        'INSERT INTO otp (mobile, code, expires_at, failed_attempts) VALUES (?, ?, ?, 0) ' +
          'ON CONFLICT (mobile) DO UPDATE SET code = excluded.code, expires_at = excluded.expires_at, failed_attempts = 0',
      ),
      codeFor: db.prepare('SELECT code, expires_at, failed_attempts FROM otp WHERE mobile = ?'),
      failAttempt: db.prepare('UPDATE otp SET failed_attempts = failed_attempts + 1 WHERE mobile = ?'),
      dropCode: db.prepare('DELETE FROM otp WHERE mobile = ?'),
      insertSession: db.prepare('INSERT INTO session (token_hash, user_id, created_at) VALUES (?, ?, ?)'),
      sessionUser: db.prepare('SELECT user_id FROM session WHERE token_hash = ?'),
    };
  }

  userExists(body) {
    return { exists: this.sql.userByName.get(requireMobile(body)) !== undefined };
  }

  sendCode(body) {
    const mobile = requireMobile(body);
    const now = this.now();
    const code = this.devCode ?? crypto.randomInt(0, 1_000_000).toString().padStart(6, '0');
    this.db.transaction(() => {
      this.sql.dropOldSends.run(now - SEND_WINDOW_MS);
      if (this.sql.recentSends.get(mobile, now - SEND_WINDOW_MS).n >= MAX_SENDS_PER_WINDOW) {
        throw new HttpError(429, 'Too many codes were requested for this number. Try again later.');
      }
      this.sql.recordSend.run(mobile, now);
      this.sql.putCode.run(mobile, code, now + CODE_LIFETIME_MS);
    })();
    this.log(`one-time code for ${mobile}: ${code}`);
    return { sent: true };
  }

  login(body) {
    const mobile = requireMobile(body);
    const code = requireCode(body);
    return this.withCode(mobile, code, () => {
      const user = this.sql.userByName.get(mobile);
      if (!user) throw new HttpError(404, 'No account exists for this number.');
      return user.id;
    });
  }

  register(body) {
    const mobile = requireMobile(body);
    const name = optionalName(body);
    const code = requireCode(body);
    return this.withCode(mobile, code, () => {
      if (this.sql.userByName.get(mobile)) throw new HttpError(409, 'An account already exists for this number.');
      const { lastInsertRowid } = this.sql.insertUser.run(mobile, name, new Date(this.now()).toISOString());
      return Number(lastInsertRowid);
    });
  }

  // Runs `account` (which returns the user id to sign in, or refuses) and uses
  // up the code, all in one transaction. A wrong code is counted against the
  // stored one; nothing else changes on a refusal.
  withCode(mobile, code, account) {
    const wrongCode = new HttpError(401, 'The one-time code is wrong or has expired.');
    try {
      return this.db.transaction(() => {
        const userId = account();
        const stored = this.sql.codeFor.get(mobile);
        const valid =
          stored &&
          stored.expires_at > this.now() &&
          stored.failed_attempts < MAX_FAILED_ATTEMPTS &&
          Buffer.byteLength(code) === stored.code.length &&
          crypto.timingSafeEqual(Buffer.from(stored.code), Buffer.from(code));
        if (!valid) throw wrongCode;
        this.sql.dropCode.run(mobile);
        return { token: this.newSession(userId) };
      })();
    } catch (error) {
      if (error === wrongCode) this.sql.failAttempt.run(mobile);
      throw error;
    }
  }

  newSession(userId) {
    const token = crypto.randomBytes(32).toString('hex');
    this.sql.insertSession.run(hashToken(token), userId, new Date(this.now()).toISOString());
    return token;
  }

  // The user id of a bearer token, or a 401 refusal.
  authenticate(header) {
    if (!header) throw new HttpError(401, 'Sign in first: this call needs a bearer token.');
    const match = /^Bearer ([0-9a-f]{64})$/.exec(header);
    const session = match && this.sql.sessionUser.get(hashToken(match[1]));
    if (!session) throw new HttpError(401, 'The token is not valid. Sign in again.');
    return session.user_id;
  }

  user(userId) {
    const user = this.sql.userById.get(userId);
    if (!user) throw new HttpError(401, 'The token is not valid. Sign in again.');
    return user;
  }

  updateProfile(userId, body) {
    const user = this.user(userId);
    if (typeof body.full_name !== 'string' || body.full_name === '') {
      throw new HttpError(400, 'The full name is required.');
    }
    const name = optionalName(body);
    // The number signs the learner in, so it only changes through a confirmed code.
    if (body.mobile !== undefined && body.mobile !== user.username) {
      throw new HttpError(403, 'The mobile number cannot be changed here.');
    }
    this.sql.updateName.run(name, userId);
    return { ...user, full_name: name };
  }
}

module.exports = { Accounts, hashToken };
