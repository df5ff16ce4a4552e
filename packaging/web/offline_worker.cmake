# Writes the page's service worker (cmake -P): sw.js in SITE, from TEMPLATE,
# naming the build VERSION-<hash> and listing every other file of SITE with
# its SHA-256. The hash is of that list, so any change of any file makes a
# new build. Run by the build once the page is laid out, and by the offline
# test for a changed build.
foreach(variable SITE TEMPLATE VERSION)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "offline_worker.cmake: ${variable} is not set")
  endif()
endforeach()

file(GLOB names RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM names sw.js)
list(SORT names)
set(listing "")
set(entries "")
foreach(name ${names})
  if(IS_DIRECTORY ${SITE}/${name})
    continue()
  endif()
  file(SHA256 ${SITE}/${name} hash)
  string(APPEND listing "${name} ${hash}\n")
  list(APPEND entries "  '${name}': '${hash}'")
endforeach()
string(SHA256 build_hash "${listing}")
string(SUBSTRING ${build_hash} 0 16 build_hash)
list(JOIN entries ",\n" entries)

set(PAGE_BUILD ${VERSION}-${build_hash})
set(PAGE_FILES "{\n${entries},\n}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
