# Read by ctest after the package tests are discovered: the slow ones are
# given a cost, so that ctest starts them first even before it has timed
# them once. Started last, they would be left to run alone at the end, one
# core idle, and a first run on two cores would take seconds longer.
foreach(test IN LISTS subsetgen_package_test_TESTS)
  if(test MATCHES "^Package/TooSlowTest[.]")
    set_tests_properties("${test}" PROPERTIES COST 20)
  elseif(test MATCHES "^Package/(AcceptedTest|WrongAnswerTest)[.]")
    set_tests_properties("${test}" PROPERTIES COST 2)
  endif()
endforeach()
