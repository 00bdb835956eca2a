add_test([=[Engine.Builds]=]  /work/wt/world/build/tests/gk_tests [==[--gtest_filter=Engine.Builds]==] --gtest_also_run_disabled_tests)
set_tests_properties([=[Engine.Builds]=]  PROPERTIES WORKING_DIRECTORY /work/wt/world/build/tests SKIP_REGULAR_EXPRESSION [==[\[  SKIPPED \]]==] TIMEOUT 120)
set(  gk_tests_TESTS Engine.Builds)
