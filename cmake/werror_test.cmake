# Checks that warnings are errors in the project's own builds and not in a packager's: the
# packager's lines (a configure without the tests and without a build type) compile without
# -Werror, so that a newer compiler's first new warning does not stop a package's build, while
# the presets that CI, scripts/demo and scripts/test build turn it on, so that a warning still
# fails CI.
#   cmake -DSOURCE_DIR=<tree's source> -DWORK_DIR=<scratch folder> -DGENERATOR=<generator>
#         -P cmake/werror_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/configure_test_support.cmake)
file(REMOVE_RECURSE ${WORK_DIR})
# The build files of WORK_DIR that compile with -Werror, into out_var.
function(werror_build_files out_var)
  file(GLOB_RECURSE build_files ${WORK_DIR}/build.ninja ${WORK_DIR}/flags.make)
  set(with_werror "")
  foreach(build_file IN LISTS build_files)
    file(STRINGS ${build_file} hits REGEX "(^| )-Werror( |$)")
    if(hits)
      list(APPEND with_werror ${build_file})
    endif()
  endforeach()
  set(${out_var} "${with_werror}" PARENT_SCOPE)
endfunction()

vt_configure("as the packager's lines do" -DVANTREL_TESTS=OFF)
vt_cached(VANTREL_WERROR werror)
werror_build_files(with_werror)
if(NOT werror STREQUAL "VANTREL_WERROR:BOOL=OFF" OR with_werror)
  file(REMOVE_RECURSE ${WORK_DIR})
  message(FATAL_ERROR "the packager's lines build with warnings as errors: ${werror} ${with_werror}")
endif()
# Asked for, the setting does make warnings errors.
vt_configure("with VANTREL_WERROR=ON" -DVANTREL_WERROR=ON)
werror_build_files(with_werror)
file(REMOVE_RECURSE ${WORK_DIR})
if(NOT with_werror)
  message(FATAL_ERROR "a configure with VANTREL_WERROR=ON compiles without -Werror")
endif()

# The value a configure preset gives a cache variable, its own or the nearest it inherits.
file(READ ${SOURCE_DIR}/CMakePresets.json presets)
string(JSON count LENGTH "${presets}" configurePresets)
function(preset_value preset name out_var)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON this GET "${presets}" configurePresets ${i} name)
    if(NOT this STREQUAL preset)
      continue()
    endif()
    string(JSON value ERROR_VARIABLE missing GET "${presets}" configurePresets ${i}
           cacheVariables ${name})
    if(NOT missing)
      set(${out_var} "${value}" PARENT_SCOPE)
      return()
    endif()
    # The preset it inherits from (a list of them would not be found: the check then fails).
    string(JSON parent ERROR_VARIABLE none GET "${presets}" configurePresets ${i} inherits)
    if(NOT none)
      preset_value(${parent} ${name} found)
      if(DEFINED found)
        set(${out_var} "${found}" PARENT_SCOPE)
      endif()
    endif()
    return()
  endforeach()
endfunction()

foreach(preset release-order test)
  unset(value)
  preset_value(${preset} VANTREL_WERROR value)
  if(NOT value STREQUAL "ON")
    message(SEND_ERROR "the preset ${preset} builds without warnings as errors (VANTREL_WERROR: "
                       "'${value}')")
  endif()
endforeach()
