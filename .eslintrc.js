module.exports = {
  root: true,
  extends: ['expo'],
  env: { jest: true },
  rules: {
    // The bare packages pull in every icon font or every Outfit weight; the export ships what is imported.
    'no-restricted-imports': [
      'error',
      {
        paths: [
          { name: '@expo/vector-icons', message: 'Import one family, e.g. @expo/vector-icons/Ionicons.' },
          { name: '@expo-google-fonts/outfit', message: 'Require the weight file, e.g. @expo-google-fonts/outfit/Outfit_400Regular.ttf.' },
        ],
      },
    ],
  },
  ignorePatterns: ['/dist/', '/build/', '/.expo/', '/desktop/', '/service/', '/e2e/', '/scripts/', 'expo-env.d.ts'],
};
