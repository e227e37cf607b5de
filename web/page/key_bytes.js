// Keys typed, tapped or pasted on the page, as the bytes a terminal sends, until the program
// asks for them. A request with a wait resolves empty once that time has passed. While keys
// are waiting the program takes them as fast as it can, but every few milliseconds it waits
// for the next task instead, so that a long paste leaves the page free to draw and answer.
const kBusyMs = 8;

export class KeyBytes {
  constructor() {
    this.chunks = [];
    this.offset = 0;  // into chunks[0]
    this.waiting = null;
    this.busySince = performance.now();
  }

  push(bytes) {
    if (bytes.length === 0) return;
    this.chunks.push(bytes);
    if (this.waiting) this.waiting();
  }

  take(capacity, waitMs) {
    if (this.chunks.length > 0) {
      if (performance.now() - this.busySince < kBusyMs) return Promise.resolve(this.takeNow(capacity));
      return new Promise((resolve) => setTimeout(() => {
        this.busySince = performance.now();
        resolve(this.takeNow(capacity));
      }, 0));
    }
    return new Promise((resolve) => {
      let timer = null;
      this.waiting = () => {
        clearTimeout(timer);
        this.waiting = null;
        this.busySince = performance.now();
        resolve(this.takeNow(capacity));
      };
      if (waitMs >= 0) {
        timer = setTimeout(() => {
          this.waiting = null;
          resolve(new Uint8Array(0));
        }, waitMs);
      }
    });
  }

  takeNow(capacity) {
    const taken = new Uint8Array(capacity);
    let count = 0;
    while (count < capacity && this.chunks.length > 0) {
      const first = this.chunks[0];
      const part = first.subarray(this.offset, this.offset + capacity - count);
      taken.set(part, count);
      count += part.length;
      this.offset += part.length;
      if (this.offset === first.length) {
        this.chunks.shift();
        this.offset = 0;
      }
    }
    return taken.subarray(0, count);
  }
}
