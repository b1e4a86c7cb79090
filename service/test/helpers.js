'use strict';
const { startServer } = require('../src/server');

const DEV_CODE = '246810';

// A service on a free loopback port with a fresh in-memory database.
async function startService(options = {}) {
  const log = [];
  const service = await startServer({ devCode: DEV_CODE, log: (line) => log.push(line), ...options });
  const call = async (method, path, { token, body, rawBody, headers = {} } = {}) => {
    const init = { method, headers: { ...headers } };
    if (token) init.headers.Authorization = `Bearer ${token}`;
    if (body !== undefined) {
      init.body = JSON.stringify(body);
      init.headers['Content-Type'] = 'application/json';
    }
    if (rawBody !== undefined) init.body = rawBody;
    const res = await fetch(service.url + path, init);
    const text = await res.text();
    let json = null;
    try {
      json = JSON.parse(text);
    } catch {
      json = null;
    }
    return { status: res.status, headers: res.headers, body: json, text };
  };
  // Signs a new learner up the way the account screens do; returns the token and id.
  const signUp = async (mobile, fullName = 'Mukamana Ange') => {
    await call('POST', '/api/auth/mobile/activate/send', { body: { mobile } });
    const { body } = await call('POST', '/api/auth/mobile/register', {
      body: { mobile, full_name: fullName, otp: DEV_CODE },
    });
    const token = body.data.token;
    const me = await call('GET', '/api/auth/me', { token });
    return { token, id: me.body.data.id };
  };
  return { ...service, log, call, signUp };
}

module.exports = { startService, DEV_CODE };
