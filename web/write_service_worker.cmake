# Writes SITE/sw.js from TEMPLATE with the site's files to keep for offline use and a
# version that is a hash of them all: any change to any file makes a new service worker,
# which browsers take on their next visit with a connection, and with it a new cache.
# Usage: cmake -DSITE=folder -DTEMPLATE=service_worker.js -P write_service_worker.cmake
file(GLOB files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(digests "")
set(SITE_FILES "")
foreach(name IN LISTS files)
  file(SHA256 ${SITE}/${name} digest)
  string(APPEND digests "${name} ${digest}\n")
  string(APPEND SITE_FILES "  '${name}',\n")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 SITE_VERSION)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
