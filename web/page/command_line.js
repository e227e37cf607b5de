// Splits a command line into words as a POSIX shell does for plain words: blanks separate
// words; 'single quotes' keep everything; "double quotes" keep everything but \" \\ \$ \`;
// a backslash outside quotes keeps the next character. A leading "soilohms" is dropped,
// so a line copied from a shell runs as it is.
export function splitCommandLine(line) {
  const words = [];
  let word = null;
  let i = 0;
  const add = (text) => { word = (word ?? '') + text; };
  while (i < line.length) {
    const ch = line[i];
    if (ch === ' ' || ch === '\t' || ch === '\n') {
      if (word !== null) words.push(word);
      word = null;
      i += 1;
    } else if (ch === "'") {
      const end = line.indexOf("'", i + 1);
      if (end < 0) throw new Error('a quote (\') is not closed');
      add(line.slice(i + 1, end));
      i = end + 1;
    } else if (ch === '"') {
      i += 1;
      add('');
      while (i < line.length && line[i] !== '"') {
        if (line[i] === '\\' && i + 1 < line.length && '"\\$`'.includes(line[i + 1])) i += 1;
        add(line[i]);
        i += 1;
      }
      if (i >= line.length) throw new Error('a quote (") is not closed');
      i += 1;
    } else if (ch === '\\') {
      if (i + 1 < line.length) add(line[i + 1]);
      i += 2;
    } else {
      add(ch);
      i += 1;
    }
  }
  if (word !== null) words.push(word);
  if (words[0] === 'soilohms') words.shift();
  return words;
}

// The options that take no value, for the commands that have them; every other option takes
// one, the next word whatever it is, unless given as --option=value.
const kFlags = ['help', 'residuals', 'version'];

// The options of a command line as getopt_long reads them, each {at, name, value, words}:
// its index, its name as written without dashes or "=value", its value (null for a flag or
// a value missing at the end) and how many words it takes. Abbreviations stay as written.
// Reading stops at "--" and at the first word that is not an option, as the program's does.
export function readOptions(words) {
  const options = [];
  for (let at = 1; at < words.length; at += 1) {
    const word = words[at];
    if (/^-[^-]/.test(word)) continue;  // -h, the one short option, takes no value
    if (word === '--' || !word.startsWith('--')) break;
    const equals = word.indexOf('=');
    const name = word.slice(2, equals < 0 ? undefined : equals);
    if (equals >= 0) options.push({ at, name, value: word.slice(equals + 1), words: 1 });
    else if (kFlags.some((flag) => flag.startsWith(name))) options.push({ at, name, value: null, words: 1 });
    else {
      const value = at + 1 < words.length ? words[at + 1] : null;
      options.push({ at, name, value, words: value === null ? 1 : 2 });
      at += 1;
    }
  }
  return options;
}

// --format as getopt_long takes it: the whole name or an abbreviation no other option shares
// (--fo and longer: --f could be --fault-time or --frequency).
const isFormat = (name) => name.length >= 2 && 'format'.startsWith(name);

// The format a command line asks for: the value of its last --format, or table.
export function formatOf(words) {
  const given = readOptions(words).filter(({ name }) => isFormat(name));
  return given.length > 0 && given.at(-1).value !== null ? given.at(-1).value : 'table';
}

// The same words with every --format option taken out, however written, and --format FORMAT
// put in after the command's name.
export function withFormat(words, format) {
  const dropped = new Set();
  for (const option of readOptions(words)) {
    if (!isFormat(option.name)) continue;
    for (let i = 0; i < option.words; i += 1) dropped.add(option.at + i);
  }
  const kept = words.filter((_, i) => !dropped.has(i));
  return [kept[0], '--format', format, ...kept.slice(1)];
}

// The options by which a command writes an SVG file, and what each draws in it.
export const kSvgOptions = { '--plot': 'chart', '--map': 'map' };

// The SVG files a command line names, one {option, drawing, file} for each option of
// kSvgOptions given as --option FILE or --option=FILE, in the order of kSvgOptions. An option
// takes the next word whatever it is, as the program does; the last of an option given twice
// counts (the program refuses it anyway); - draws in place of the rows and names no file.
export function svgFiles(words) {
  const files = {};
  for (let i = 0; i < words.length; i += 1) {
    const equals = words[i].indexOf('=');
    const option = equals < 0 ? words[i] : words[i].slice(0, equals);
    if (!Object.hasOwn(kSvgOptions, option)) continue;
    if (equals >= 0) files[option] = words[i].slice(equals + 1);
    else if (i + 1 < words.length) {
      files[option] = words[i + 1];
      i += 1;
    }
  }
  return Object.entries(kSvgOptions)
    .filter(([option]) => files[option] !== undefined && files[option] !== '-')
    .map(([option, drawing]) => ({ option, drawing, file: files[option] }));
}
