// A file saved by the browser from a Blob, which goes into the file as it is, however large.
const kKeepUrlMs = 60000;

export function download(name, blob) {
  const url = URL.createObjectURL(blob);
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(url), kKeepUrlMs);
}
