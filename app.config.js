// Manifest of the web application. The service addresses are fixed at export time
// from the environment; apiUrl loses any trailing "/", since every caller appends a
// path that begins with one.
const stripSlash = (url) => url.replace(/\/+$/, '');

const apiUrl = stripSlash(process.env.LUMASO_API_URL || 'http://127.0.0.1:8787');
const shareUrl = process.env.LUMASO_SHARE_URL || 'https://lumaso.app';

module.exports = {
  expo: {
    name: 'Lumaso',
    slug: 'lumaso',
    version: '1.1',
    orientation: 'portrait',
    scheme: 'myapp',
    userInterfaceStyle: 'automatic',
    web: {
      bundler: 'metro',
      output: 'static',
      favicon: './assets/images/favicon.png',
    },
    plugins: ['expo-router', 'expo-font'],
    experiments: {
      typedRoutes: true,
    },
    extra: {
      apiUrl,
      shareUrl,
      router: {
        origin: false,
      },
    },
  },
};
