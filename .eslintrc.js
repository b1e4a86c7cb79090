module.exports = {
  root: true,
  extends: ['expo'],
  env: { jest: true },
  ignorePatterns: ['/dist/', '/build/', '/.expo/', '/desktop/', '/service/', '/e2e/', '/scripts/', 'expo-env.d.ts'],
};
