// A learner account made through the stand-in service's HTTP calls, as the
// account screens make them.
let counter = 0;

async function post(serviceUrl, path, body) {
  const res = await fetch(`${serviceUrl}${path}`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify(body),
  });
  const text = await res.text();
  let json;
  try {
    json = JSON.parse(text);
  } catch {
    json = undefined;
  }
  if (res.status !== 200) throw new Error(`POST ${path} answered ${res.status}: ${text}`);
  return json;
}

// A fresh Rwandan mobile number (a 7 after the calling code) for every learner of a run.
export function newMobile() {
  counter += 1;
  return `2507${String((Date.now() % 1e6) * 100 + counter).padStart(8, '0').slice(-8)}`;
}

export async function signUp(service, { mobile = newMobile(), fullName = 'Uwase Aline' } = {}) {
  await post(service.url, '/api/auth/mobile/activate/send', { mobile });
  const answer = await post(service.url, '/api/auth/mobile/register', {
    mobile,
    full_name: fullName,
    otp: service.otp,
  });
  const token = answer?.data?.token;
  if (typeof token !== 'string' || token === '') throw new Error(`register gave no token: ${JSON.stringify(answer)}`);
  const me = await fetch(`${service.url}/api/auth/me`, { headers: { Authorization: `Bearer ${token}` } });
  const id = (await me.json())?.data?.id;
  return { mobile, fullName, token, id };
}

// A page expression: what the page holds that could be the learner's, its text (hidden screens
// included) and the values of its fields.
export const PAGE_HOLDS = `[document.body.textContent, ...[...document.querySelectorAll('input')].map((i) => i.value)].join('\\n')`;

const holdsLearner = (text, learner) => [learner.fullName, learner.mobile].some((t) => text.includes(t));

// Fails unless `read()` (the page's PAGE_HOLDS) holds neither the learner's name nor their number,
// now and, with `forMs`, at every look over that time.
export async function expectLearnerGone(read, learner, what, forMs = 0) {
  const end = Date.now() + forMs;
  do {
    if (holdsLearner(await read(), learner)) throw new Error(`${what}: the page holds the learner's name or number`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  } while (Date.now() < end);
}
