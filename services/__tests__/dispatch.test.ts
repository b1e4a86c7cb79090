import AsyncStorage from '@react-native-async-storage/async-storage';

import { CONNECTIONS_PER_HOST } from '../dispatch';
import { withTestServer } from './support/testService';

// On Node's own HTTP client, which sets no limit of its own: what reaches the server
// together is what the service client lets go together.

jest.mock('../config', () => require('./support/testService').testConfig);

// Every answer waits a moment, so the server sees how many requests are with it at once.
const server = withTestServer({
  atArrival: () => new Promise((resolve) => setTimeout(resolve, 20)),
  otherwise: { status: 200, body: { data: { items: [] } } },
});
let api: typeof import('../api');

beforeAll(() => {
  api = require('../api');
});
beforeEach(() => AsyncStorage.setItem('accessToken', 'tok-5a1f'));

test('the service client keeps six requests with the service at a time and sends them all', async () => {
  const paths = Array.from({ length: 40 }, (_, i) => `/api/content/response?q=${i}`);
  await Promise.all(paths.map((path) => api.fetchWithAuth(path)));
  expect(server.maxInFlight).toBe(CONNECTIONS_PER_HOST);
  expect([...server.paths()].sort()).toEqual([...paths].sort());
});
