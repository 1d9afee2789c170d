# vt_embed_assets(<output.cpp> DATA_DIR <folder> PREFIX <stored-name prefix>
#                 NAMESPACE <c++ namespace> FUNCTION <function name>)
# Adds the build step that compresses the folder's "*.all.json" files into <output.cpp>;
# it runs again when a file of the folder changes, appears or goes.
function(vt_embed_assets output)
  cmake_parse_arguments(A "" "DATA_DIR;PREFIX;NAMESPACE;FUNCTION" "" ${ARGN})
  file(GLOB inputs CONFIGURE_DEPENDS ${A_DATA_DIR}/*.all.json)
  get_filename_component(work ${output} NAME_WE)
  set(script ${PROJECT_SOURCE_DIR}/hostkit/resources/embed_assets.cmake)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DDATA_DIR=${A_DATA_DIR} -DPREFIX=${A_PREFIX}
            -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/${work} -DOUTPUT=${output}
            -DNAMESPACE=${A_NAMESPACE} -DFUNCTION=${A_FUNCTION} -P ${script}
    DEPENDS ${inputs} ${script}
    COMMENT "Embedding ${A_PREFIX}*.all.json"
    VERBATIM)
endfunction()

# vt_catalogue_tables(<output.cpp> DATA_DIR <folder> PREFIX <stored-name prefix>
#                     NAMESPACE <c++ namespace> FUNCTION <function name>)
# Adds the build step that turns the folder's "*.all.json" message catalogues into static
# tables (hostkit::resources::CatalogueTable) in <output.cpp>, with the build's own tool.
function(vt_catalogue_tables output)
  cmake_parse_arguments(A "" "DATA_DIR;PREFIX;NAMESPACE;FUNCTION" "" ${ARGN})
  file(GLOB inputs CONFIGURE_DEPENDS ${A_DATA_DIR}/*.all.json)
  list(SORT inputs)
  add_custom_command(
    OUTPUT ${output}
    COMMAND vt_catalogue_tablegen ${output} ${A_NAMESPACE} ${A_FUNCTION} ${A_PREFIX} ${inputs}
    DEPENDS ${inputs} vt_catalogue_tablegen
    COMMENT "Tabling ${A_PREFIX}*.all.json"
    VERBATIM)
endfunction()
