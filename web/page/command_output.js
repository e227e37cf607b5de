// A command's standard output and standard error: each write of the module taken whole as it
// comes, its lines counted, the first lines kept as text to show, and all of its bytes kept
// in a Blob, which the browser holds apart from the script's memory, so that an output of
// any size is kept once and can go into a file as it is; or, for an output wanted whole as
// text, decoded as it comes.

const kChunkBytes = 1 << 20;
const kBytesPerBlob = 64 << 20;
const kNewline = 0x0a;

// Thrown by a write that would take an output past its limit; it ends the run.
export class TooMuchOutput extends Error {
  constructor(limitBytes) {
    super(`more than ${limitBytes} bytes of output`);
    this.limitBytes = limitBytes;
  }
}

export class OutputSink {
  // headLines: how many lines to keep as text, in at most headBytes; limitBytes: the most
  // bytes the output may have; asText: all of it kept as text (text()), not bytes (blob()).
  constructor({ headLines = 0, headBytes = 4 << 20, limitBytes = Infinity, asText = false } = {}) {
    Object.assign(this, { mostHeadLines: headLines, headBytes, limitBytes });
    this.whole = asText ? { decoder: new TextDecoder(), parts: [] } : null;
    this.lines = 0;
    this.bytes = 0;
    this.onWrite = () => {};
    // The head's decoder goes once the head is whole.
    this.head = { decoder: headLines > 0 ? new TextDecoder() : null, parts: [], lines: 0, bytes: 0 };
    this.kept = { blobs: [], parts: [], partBytes: 0, chunk: null, used: 0 };
  }

  write(bytes) {
    if (this.bytes + bytes.length > this.limitBytes) throw new TooMuchOutput(this.limitBytes);
    this.keepHead(bytes);
    if (this.whole) this.whole.parts.push(this.whole.decoder.decode(bytes, { stream: true }));
    else this.keep(bytes);
    for (let at = bytes.indexOf(kNewline); at >= 0; at = bytes.indexOf(kNewline, at + 1)) this.lines += 1;
    this.bytes += bytes.length;
    this.onWrite();
  }

  // How many lines the head holds whole.
  get headLines() { return this.head.lines; }

  // The first headLines lines, or as much of them as headBytes holds.
  headText() {
    this.endHead();
    return this.head.parts.join('');
  }

  // All of the output as text, for a sink made asText: the text of all the bytes decoded at
  // once, a character split between two writes whole.
  text() {
    this.whole.parts.push(this.whole.decoder.decode());
    const text = this.whole.parts.join('');
    this.whole.parts = [text];
    return text;
  }

  // All the bytes written so far.
  blob(type = '') {
    this.seal();
    return new Blob([...this.kept.blobs, ...this.kept.parts], { type });
  }

  keepHead(bytes) {
    const { head } = this;
    if (!head.decoder) return;
    let end = Math.min(bytes.length, this.headBytes - head.bytes);
    for (let at = bytes.indexOf(kNewline); at >= 0 && at < end; at = bytes.indexOf(kNewline, at + 1)) {
      head.lines += 1;
      if (head.lines === this.mostHeadLines) end = at + 1;
    }
    head.parts.push(head.decoder.decode(bytes.subarray(0, end), { stream: true }));
    head.bytes += end;
    if (head.lines >= this.mostHeadLines || head.bytes >= this.headBytes) this.endHead();
  }

  endHead() {
    if (!this.head.decoder) return;
    this.head.parts.push(this.head.decoder.decode());
    this.head.decoder = null;
  }

  // Copied out of the module's memory into chunks, which grow with the output up to
  // kChunkBytes; every kBytesPerBlob the chunks become a Blob, which lets their memory go.
  keep(bytes) {
    const { kept } = this;
    for (let from = 0; from < bytes.length;) {
      kept.chunk ??= new Uint8Array(Math.min(kChunkBytes, Math.max(4096, this.bytes, bytes.length - from)));
      const count = Math.min(bytes.length - from, kept.chunk.length - kept.used);
      kept.chunk.set(bytes.subarray(from, from + count), kept.used);
      kept.used += count;
      from += count;
      if (kept.used === kept.chunk.length) this.seal();
    }
  }

  seal() {
    const { kept } = this;
    if (kept.chunk && kept.used > 0) {
      kept.parts.push(kept.chunk.subarray(0, kept.used));
      kept.partBytes += kept.used;
    }
    kept.chunk = null;
    kept.used = 0;
    if (kept.partBytes >= kBytesPerBlob) {
      kept.blobs.push(new Blob(kept.parts));
      kept.parts = [];
      kept.partBytes = 0;
    }
  }
}

// A character device of the module's file system whose every write goes whole into `sink`:
// no line buffering, nothing added or dropped, and no terminal (isatty is false, as for a
// pipe). The module hands over its memory as signed bytes; they are read as they are.
function sinkDevice(sink) {
  return {
    open(stream) { stream.seekable = false; },
    write(stream, buffer, offset, length) {
      sink.write(new Uint8Array(buffer.buffer, buffer.byteOffset + offset, length));
      return length;
    },
  };
}

// /dev/stdout and /dev/stderr of an instance made devices that write into sinks.out and
// sinks.err, and descriptors 1 and 2 opened on them in place of the terminal streams the
// module opens at its start.
const kSinkMajor = 200;

export function connectOutput(FS, sinks) {
  [[1, '/dev/stdout', sinks.out], [2, '/dev/stderr', sinks.err]].forEach(([fd, path, sink], minor) => {
    const device = FS.makedev(kSinkMajor, minor);
    FS.registerDevice(device, sinkDevice(sink));
    FS.unlink(path);
    FS.mkdev(path, 0o222, device);
    FS.close(FS.getStream(fd));
    const stream = FS.open(path, 1);  // write only, as the module opens them
    if (stream.fd !== fd) throw new Error(`${path} opened as descriptor ${stream.fd}, not ${fd}`);
  });
}
