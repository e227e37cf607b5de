// A chart's legend as text of the page, for a screen too narrow to show the chart at its
// size: the chart scales down to the width, and its own legend with it, past reading. The
// legend is read from the chart's SVG: each <line> of its <g class="legend"> and the label
// that follows it.
const kSvg = 'http://www.w3.org/2000/svg';

function swatch(line) {
  const svg = document.createElementNS(kSvg, 'svg');
  svg.setAttribute('viewBox', '0 0 24 8');
  svg.setAttribute('width', '24');
  svg.setAttribute('height', '8');
  svg.setAttribute('aria-hidden', 'true');
  const copy = document.createElementNS(kSvg, 'line');
  for (const [name, value] of [['x1', 0], ['y1', 4], ['x2', 24], ['y2', 4]]) copy.setAttribute(name, value);
  for (const name of ['stroke', 'stroke-dasharray', 'stroke-width']) {
    const value = line.getAttribute(name);
    if (value !== null) copy.setAttribute(name, value);
  }
  svg.append(copy);
  return svg;
}

// The items of the legend in `bytes`, an SVG file, as <li> elements; none if it has none.
export function legendItems(bytes) {
  const drawing = new DOMParser().parseFromString(new TextDecoder().decode(bytes), 'image/svg+xml');
  const legend = drawing.querySelector('g.legend');
  if (!legend) return [];
  return [...legend.querySelectorAll('line')].map((line) => {
    const item = document.createElement('li');
    const label = line.nextElementSibling?.localName === 'text' ? line.nextElementSibling.textContent : '';
    item.append(swatch(line), document.createTextNode(` ${label}`));
    return item;
  });
}
