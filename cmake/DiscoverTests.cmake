# Read by CTest. Adds each doctest case of a program as a test of its own, so that they run side by side.
function(contrail_discover_tests program)
    # A build that makes only some of the programs, as that of the thread sanitizer does, runs only their tests.
    if(NOT EXISTS ${program})
        return()
    endif()
    execute_process(COMMAND ${program} --list-test-cases --reporters=xml OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "${program} cannot list its tests: ${failed}")
    endif()
    # Characters that CMake's lists or doctest's filters would take for their own become the wildcard.
    string(REGEX REPLACE "&[a-z]+;|[][;\\]" "?" listing "${listing}")
    string(REGEX MATCHALL "<TestCase name=\"[^\"]*\"[^>]* filename=\"[^\"]*\"" cases "${listing}")
    foreach(case IN LISTS cases)
        # A test under tests/whole/ is named for the folder that it has there, as the folder's other tests are.
        string(REGEX MATCH "name=\"([^\"]*)\".* filename=\"(.*/)?tests/(whole/)?([^\"]*)/([^\"/]*)\"" _ "${case}")
        set(name "${CMAKE_MATCH_1}")
        set(folder "${CMAKE_MATCH_4}")
        set(file "${CMAKE_MATCH_5}")
        string(REPLACE "," "?" filter "${name}")
        # The suite "long" holds the tests that take minutes, such as whole campaigns: they run only when asked for.
        set(labels "${folder}")
        set(timeout 300)
        if(case MATCHES " testsuite=\"long\"")
            set(labels "${folder};long")
            set(timeout 3600)
        endif()
        # The suite "minutes" holds tests that take minutes of the wall clock, such as players at a person's pace:
        # they run with the others, since they keep the processor idle, but may take longer.
        if(case MATCHES " testsuite=\"minutes\"")
            set(timeout 900)
        endif()
        # A whole journey, or a fault played through one, is a great deal of the processor's work: seconds on an idle
        # machine and many times that on a busy one, where its time-out must still only end a run that hangs.
        if(folder MATCHES "^(journeys|faults)(/|$)" AND timeout LESS 900)
            set(timeout 900)
        endif()
        if(contrail_timeout_factor)
            math(EXPR timeout "${timeout} * ${contrail_timeout_factor}")
        endif()
        # CTest starts the costliest first. Until a run has timed them, whole journeys, played by taps or between two
        # players, are known to take from seconds to minutes, where most tests take a fraction of one: started last,
        # they would keep the run going long after the rest.
        set(cost 0)
        if(case MATCHES " testsuite=\"minutes\"")
            set(cost 1000)
        elseif(folder MATCHES "^(journeys|faults)(/|$)")
            set(cost 100)
        endif()
        add_test("${folder}: ${name}" ${program} "--test-case=${filter}" "--source-file=*/${folder}/${file}")
        set_tests_properties("${folder}: ${name}" PROPERTIES LABELS "${labels}" TIMEOUT ${timeout}
                             COST ${cost} FAIL_REGULAR_EXPRESSION "test cases: +0 ")
    endforeach()
endfunction()
