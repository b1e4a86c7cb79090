const path = require('path');
const { getDefaultConfig } = require('expo/metro-config');
// Expo's own cache store (it never keeps a style sheet that PostCSS built).
const { FileStore } = require('@expo/metro-config/build/file-store');
const appConfig = require('./app.config');

const config = getDefaultConfig(__dirname);
// Metro keys a transformed file on its source, but the manifest (with the service
// addresses from the environment) is compiled into a module whose source never
// changes: the whole cache is keyed on the manifest, so no old address survives.
config.cacheVersion = `${config.cacheVersion}|${JSON.stringify(appConfig)}`;
// The cache of this checkout, not the temporary folder that every checkout shares
// (and clears); `npm ci` starts it afresh.
config.cacheStores = [new FileStore({ root: path.join(__dirname, 'node_modules', '.cache', 'metro') })];

module.exports = config;
