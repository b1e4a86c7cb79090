// Theme of the `tw` utility styles (react-native-tailwindcss, Tailwind CSS 1.x format).
module.exports = {
  content: ['./app/**/*.{js,tsx,ts,jsx}'],
  theme: {
    extend: {
      colors: {
        primary: '#FE8655',
        lightPrimary: '#FFF2ED',
        secondary: '#7E7E7E',
        success: '#9FE2BF',
        success200: '#EDFFF6',
        danger: '#E57373',
        danger200: '#F3DADA',
        muted: '#F8F8F8',
        muted100: '#F9F8F8',
        muted200: '#B1B1B1',
      },
      fontFamily: {
        outfit: ['Outfit_400Regular', 'Outfit_700Bold'],
      },
      fontSize: {
        '2xs': '0.625rem',
        '3xs': '1rem',
      },
    },
  },
  plugins: [],
};
