// The manifest's service settings, as the export reads them from the environment.
function manifestWith(env: Record<string, string | undefined>) {
  const saved = { ...process.env };
  Object.assign(process.env, env);
  for (const [key, value] of Object.entries(env)) if (value === undefined) delete process.env[key];
  try {
    let config: { expo: { extra: Record<string, unknown> } } | undefined;
    jest.isolateModules(() => {
      config = require('../../app.config.js');
    });
    return config!.expo.extra;
  } finally {
    process.env = saved;
  }
}

describe('manifest extra', () => {
  it.each<[string, Record<string, string | undefined>, string, string]>([
    ['defaults', { LUMASO_API_URL: undefined, LUMASO_SHARE_URL: undefined }, 'http://127.0.0.1:8787', 'https://lumaso.app'],
    ['from the environment', { LUMASO_API_URL: 'https://api.example.org', LUMASO_SHARE_URL: 'https://example.org/app' }, 'https://api.example.org', 'https://example.org/app'],
    ['trailing "/" removed from apiUrl', { LUMASO_API_URL: 'http://10.0.0.1:9000//', LUMASO_SHARE_URL: undefined }, 'http://10.0.0.1:9000', 'https://lumaso.app'],
    ['empty values fall back', { LUMASO_API_URL: '', LUMASO_SHARE_URL: '' }, 'http://127.0.0.1:8787', 'https://lumaso.app'],
  ])('%s', (_case, env, apiUrl, shareUrl) => {
    expect(manifestWith(env)).toEqual({ apiUrl, shareUrl, router: { origin: false } });
  });
});
