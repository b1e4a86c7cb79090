// A small W3C WebDriver client over fetch (enough for WebKitWebDriver).
/** The key under which a W3C WebDriver answer names an element. */
export const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';

export class WebDriverError extends Error {
  constructor(method, path, status, value) {
    super(`${method} ${path}: ${status} ${value?.error ?? ''} ${value?.message ?? JSON.stringify(value)}`);
    this.status = status;
    this.code = value?.error;
  }
}

async function call(base, method, path, body) {
  const res = await fetch(`${base}${path}`, {
    method,
    headers: body === undefined ? {} : { 'Content-Type': 'application/json; charset=utf-8' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const text = await res.text();
  let json;
  try {
    json = JSON.parse(text);
  } catch {
    throw new WebDriverError(method, path, res.status, { message: text });
  }
  if (!res.ok) throw new WebDriverError(method, path, res.status, json.value);
  return json.value;
}

export async function newSession(driverUrl, capabilities) {
  const value = await call(driverUrl, 'POST', '/session', { capabilities: { alwaysMatch: capabilities } });
  return new Session(driverUrl, value.sessionId, value.capabilities);
}

export class Session {
  constructor(driverUrl, id, capabilities) {
    this.base = `${driverUrl}/session/${id}`;
    this.driverUrl = driverUrl;
    this.id = id;
    this.capabilities = capabilities;
  }

  cmd(method, path, body) {
    return call(this.base, method, path, body);
  }

  url() {
    return this.cmd('GET', '/url');
  }

  navigate(url) {
    return this.cmd('POST', '/url', { url });
  }

  refresh() {
    return this.cmd('POST', '/refresh', {});
  }

  title() {
    return this.cmd('GET', '/title');
  }

  // `script` is a function body; `args` are its `arguments`.
  execute(script, args = []) {
    return this.cmd('POST', '/execute/sync', { script, args });
  }

  executeAsync(script, args = []) {
    return this.cmd('POST', '/execute/async', { script, args });
  }

  async screenshot() {
    return Buffer.from(await this.cmd('GET', '/screenshot'), 'base64');
  }

  async findAll(using, value) {
    const found = await this.cmd('POST', '/elements', { using, value });
    return found.map((e) => new Element(this, e[ELEMENT]));
  }

  windowRect() {
    return this.cmd('GET', '/window/rect');
  }

  delete() {
    return call(this.driverUrl, 'DELETE', `/session/${this.id}`);
  }
}

export class Element {
  constructor(session, id) {
    this.session = session;
    this.id = id;
  }

  text() {
    return this.session.cmd('GET', `/element/${this.id}/text`);
  }

  click() {
    return this.session.cmd('POST', `/element/${this.id}/click`, {});
  }

  displayed() {
    return this.session.cmd('GET', `/element/${this.id}/displayed`);
  }
}
