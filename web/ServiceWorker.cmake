# Writes sw.js into the site: every file of the site in its list, and a cache name that changes
# with any file's contents, so a new build replaces the cache of the old one.
#   cmake -DSITE=folder -DTEMPLATE=sw.js.in -P ServiceWorker.cmake
file(GLOB names RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM names sw.js)
list(SORT names)
set(files "    './',\n")
set(contents "")
foreach(name ${names})
  file(SHA256 "${SITE}/${name}" hash)
  string(APPEND contents "${name} ${hash}\n")
  string(REPLACE " " "%20" url "${name}")
  string(APPEND files "    './${url}',\n")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING ${version} 0 16 PK_CACHE_VERSION)
set(PK_CACHED_FILES "${files}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
