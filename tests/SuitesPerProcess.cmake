# Read by ctest before it runs the tests: one ctest test per GoogleTest suite of a test program,
# each suite in a process of its own. A process of a sanitized test program takes seconds to start
# and to check for leaks at its end, far more than most tests take, so the tests of a suite share
# one; the suites stay apart, so a test that installs process-wide state (the app's launch) has a
# suite, and a process, to itself.
#
# Set before including: program, listing_file, label, environment, timeout; each_test ON gives every
# test a process of its own (the journeys, which launch the app each).
if(NOT EXISTS "${program}")
  add_test("${label}.NOT_BUILT" "${program}")
  return()
endif()

# The suite names are listed again only when the program changed since.
if(NOT EXISTS "${listing_file}" OR "${program}" IS_NEWER_THAN "${listing_file}")
  execute_process(COMMAND "${program}" --gtest_list_tests
    OUTPUT_VARIABLE listing
    RESULT_VARIABLE result
    TIMEOUT 120)
  if(NOT result EQUAL 0)
    add_test("${label}.LISTING_FAILED" "${program}" --gtest_list_tests)
    return()
  endif()
  string(REPLACE "\n" ";" lines "${listing}")
  set(listed "")
  set(suite "")
  foreach(line IN LISTS lines)
    # A suite's line starts in the first column: "Suite." or "Prefix/Suite/0.  # TypeParam = int";
    # its tests follow, indented.
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
      set(suite "${CMAKE_MATCH_1}")
      if(NOT each_test)
        list(APPEND listed "${suite}")
      endif()
    elseif(each_test AND line MATCHES "^  ([^ #]+)")
      list(APPEND listed "${suite}.${CMAKE_MATCH_1}")
    endif()
  endforeach()
  file(WRITE "${listing_file}" "set(suites [==[${listed}]==])\n")
endif()

include("${listing_file}")
foreach(suite IN LISTS suites)
  if(each_test)
    set(filter "${suite}")
  else()
    set(filter "${suite}.*")
  endif()
  add_test("${label}.${suite}" "${program}" "--gtest_filter=${filter}")
  set_tests_properties("${label}.${suite}" PROPERTIES
    LABELS "${label}"
    ENVIRONMENT "${environment}"
    TIMEOUT "${timeout}")
endforeach()
