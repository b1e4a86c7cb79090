// The style sheet is Tailwind CSS 3's base reset plus a fixed set of utility classes;
// no element uses them, so nothing is scanned from the sources.
module.exports = {
  plugins: {
    tailwindcss: {
      config: {
        content: [{ raw: '', extension: 'html' }],
        safelist: ['container', 'absolute', 'relative', 'flex', 'border', 'uppercase', 'filter'],
        theme: { extend: {} },
        plugins: [],
      },
    },
  },
};
