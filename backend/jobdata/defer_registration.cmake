# Takes the start-up runner out of protoc's dataservice.pb.cc (FILE): the schema is registered
# by backend::jobdata::Register() on first need instead of before main. A generated file
# without exactly one such runner stops the build, so that a new protoc is looked at.
file(READ "${FILE}" text)
set(marker "static ::_pbi::AddDescriptorsRunner dynamic_init_dummy_")
string(FIND "${text}" "${marker}" first)
string(FIND "${text}" "${marker}" last REVERSE)
if(first EQUAL -1 OR NOT first EQUAL last)
  message(FATAL_ERROR "${FILE}: expected one AddDescriptorsRunner line")
endif()
# The whole line that holds it.
string(SUBSTRING "${text}" 0 ${first} before)
string(FIND "${before}" "\n" line_start REVERSE)
math(EXPR line_start "${line_start} + 1")
string(SUBSTRING "${text}" ${first} -1 rest)
string(FIND "${rest}" "\n" line_length)
math(EXPR line_end "${first} + ${line_length} + 1")
string(SUBSTRING "${text}" 0 ${line_start} head)
string(SUBSTRING "${text}" ${line_end} -1 tail)
file(WRITE "${FILE}" "${head}// (start-up runner removed: backend::jobdata::Register() registers on first need)\n${tail}")
