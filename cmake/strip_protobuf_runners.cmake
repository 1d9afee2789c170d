# Copies the protocol-buffer run time's archive (ARCHIVE) to OUTPUT without the start-up runners
# of its generated files: the sections of initialisers of priority 102, which nothing else in
# the archive uses. An archive without such a section stops the build, as does a copy that
# still has one: a new run time is then looked at rather than linked as it comes.
execute_process(COMMAND ${OBJDUMP} -h ${ARCHIVE} OUTPUT_VARIABLE before RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -h ${ARCHIVE} failed")
endif()
if(NOT before MATCHES "\\.init_array\\.00102")
  message(FATAL_ERROR "${ARCHIVE}: no .init_array.00102 section to take out")
endif()
execute_process(COMMAND ${OBJCOPY} --remove-section=.init_array.00102 ${ARCHIVE} ${OUTPUT}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${OBJCOPY} could not copy ${ARCHIVE}")
endif()
execute_process(COMMAND ${OBJDUMP} -h ${OUTPUT} OUTPUT_VARIABLE after)
if(after MATCHES "\\.init_array\\.00102")
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "${OUTPUT}: the .init_array.00102 sections are still there")
endif()
