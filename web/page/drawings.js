// The SVG files a command wrote (the chart of --plot, the map of --map), each shown with a
// button to download it, and a chart's legend again as text beneath it for a narrow screen.
import { legendItems } from './chart_legend.js';
import { kSvgOptions } from './command_line.js';
import { download } from './download.js';

const byId = (id) => document.getElementById(id);

export function setUpDrawings() {
  const urls = {};
  // Shows those of `drawings` ({drawing, file}) found among `files` (name: bytes); hides
  // the others.
  return function showDrawings(drawings = [], files = {}) {
    for (const drawing of Object.values(kSvgOptions)) {
      if (urls[drawing]) URL.revokeObjectURL(urls[drawing]);
      urls[drawing] = null;
      const written = drawings.find((each) => each.drawing === drawing && files[each.file]);
      const image = byId(`command-${drawing}`);
      const button = byId(`download-${drawing}`);
      const legend = byId(`command-${drawing}-legend`);
      image.hidden = !written;
      button.hidden = !written;
      legend?.replaceChildren();
      if (!written) {
        image.removeAttribute('src');
        button.onclick = null;
        continue;
      }
      const blob = new Blob([files[written.file]], { type: 'image/svg+xml' });
      urls[drawing] = URL.createObjectURL(blob);
      image.src = urls[drawing];
      legend?.replaceChildren(...legendItems(files[written.file]));
      button.onclick = () => download(written.file.split('/').pop(), blob);
    }
  };
}
