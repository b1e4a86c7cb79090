'use strict';
const { startServer } = require('./server');
const { defaultDbPath } = require('./db');

async function main() {
  const port = Number(process.env.LUMASO_SERVICE_PORT || 8787);
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    throw new Error(`LUMASO_SERVICE_PORT is not a port number: ${process.env.LUMASO_SERVICE_PORT}`);
  }
  const devCode = process.env.LUMASO_DEV_OTP || null;
  if (devCode !== null && !/^\d{6}$/.test(devCode)) throw new Error('LUMASO_DEV_OTP must be six digits.');
  const dbPath = process.env.LUMASO_SERVICE_DB || defaultDbPath();
  const contentPath = process.env.LUMASO_SERVICE_CONTENT || null;
  const service = await startServer({ port, dbPath, devCode, contentPath });
  const source = contentPath ? `, content ${contentPath}` : '';
  console.log(`lumaso service listening on ${service.url} (database ${dbPath}${source})`);
  const stop = () => service.close().then(() => process.exit(0));
  process.once('SIGINT', stop);
  process.once('SIGTERM', stop);
}

main().catch((error) => {
  console.error(`lumaso service: ${error.message}`);
  process.exit(1);
});
