# Finishes the browser site after a build (cmake -P): the shell page with the
# module's size written in (its loading bar counts the module's own bytes, which
# a compressed response's length is not), then a gzip and, where the brotli tool
# exists, a brotli copy of each file a host sends compressed.
#   -DSOURCE_HTML=web/index.html -DSITE=build/web/site -DGZIP=/bin/gzip [-DBROTLI=/usr/bin/brotli]
file(SIZE ${SITE}/dotcat.wasm wasm_bytes)
file(READ ${SOURCE_HTML} page)
string(REPLACE "@DOTCAT_WASM_BYTES@" "${wasm_bytes}" page "${page}")
file(WRITE ${SITE}/index.html "${page}")

foreach(name dotcat.js dotcat.wasm index.html)
  set(source ${SITE}/${name})
  execute_process(COMMAND ${GZIP} -9 -n -c ${source} OUTPUT_FILE ${source}.gz RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip of ${name} failed")
  endif()
  if(BROTLI)
    execute_process(COMMAND ${BROTLI} -q 11 -f -o ${source}.br ${source} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "brotli of ${name} failed")
    endif()
  else()
    file(REMOVE ${source}.br)
  endif()
endforeach()
