# Checks that a configure with the start-up order refuses at once, naming the remedy, where the
# order cannot be made: with the sanitizers, with shared libraries, when cross-compiling, and
# with link-time optimisation (IPO or -flto).
#   cmake -DSOURCE_DIR=<tree's source> -DWORK_DIR=<scratch folder> -DGENERATOR=<generator>
#         -P cmake/startup_order_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/configure_test_support.cmake)
vt_expect_refusals("with the start-up order" "-DVANTREL_STARTUP_ORDER=OFF"
  ARGS -DVANTREL_STARTUP_ORDER=ON
  CASES
    "sanitizers|-DVANTREL_SANITIZE=ON|a sanitized program does not run under"
    "shared libraries|-DBUILD_SHARED_LIBS=ON|shared libraries"
    "cross-compiling|-DCMAKE_SYSTEM_NAME=Linux|cross-compiled program"
    "IPO|-DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON|link-time optimisation"
    "-flto|-DCMAKE_CXX_FLAGS=-flto|link-time optimisation")
if(vt_refusal_failures GREATER 0)
  message(FATAL_ERROR "configures that did not refuse the start-up order: ${vt_refusal_failures}")
endif()
