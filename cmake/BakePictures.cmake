# Pictures drawn or decoded at build time: pairline_bake_pictures(<target> <table> <source>...)
# runs bake_pictures (resources/) and adds the source it writes, which defines
# baked::<table>(), to <target>. A source is a generator set of bake_pictures ("skin",
# "languages", "leds", "console") or a PNG file; editing a generator rebuilds the tool
# and so the data, editing a PNG file rewrites it.
function(pairline_bake_pictures target table)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/baked_${table}.cpp)
  set(files)
  foreach(source IN LISTS ARGN)
    if(source MATCHES "\\.png$")
      list(APPEND files ${source})
    endif()
  endforeach()
  add_custom_command(OUTPUT ${out}
    COMMAND $<TARGET_FILE:bake_pictures> ${out} ${table} ${ARGN}
    DEPENDS bake_pictures ${files}
    COMMENT "Baking pictures: ${table}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
