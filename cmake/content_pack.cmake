# cb_compile_pack(OUT_FILES SOURCE OUTPUT DESCRIPTION): a small English pack compiled by the
# content tool from SOURCE/en/*.json into OUTPUT (config_en.amf, en/<table>.amf); OUT_FILES
# receives the compiled files for a target to depend on.
function(cb_compile_pack out_files source output description)
  file(GLOB sources CONFIGURE_DEPENDS "${source}/en/*.json")
  set(files "${output}/config_en.amf")
  foreach(table_source IN LISTS sources)
    get_filename_component(table "${table_source}" NAME_WE)
    list(APPEND files "${output}/en/${table}.amf")
  endforeach()
  add_custom_command(
    OUTPUT ${files}
    COMMAND content --src "${source}" --out "${output}" en
    DEPENDS content ${sources}
    COMMENT "Compiling the ${description}"
    VERBATIM)
  set(${out_files} ${files} PARENT_SCOPE)
endfunction()
