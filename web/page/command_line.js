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

// The same words with any --format option replaced by --format FORMAT.
export function withFormat(words, format) {
  const kept = [];
  for (let i = 0; i < words.length; i += 1) {
    if (words[i] === '--format') i += 1;
    else if (!words[i].startsWith('--format=')) kept.push(words[i]);
  }
  return [...kept, '--format', format];
}

// The file a --plot option names, unless it draws in place of the rows (-).
export function plotFile(words) {
  let file = null;
  for (let i = 0; i < words.length; i += 1) {
    if (words[i] === '--plot' && i + 1 < words.length) file = words[i + 1];
    else if (words[i].startsWith('--plot=')) file = words[i].slice('--plot='.length);
  }
  return file === '-' ? null : file;
}
