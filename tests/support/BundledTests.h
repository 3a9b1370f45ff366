#pragma once

#include <QTest>

#include <functional>

// Several test files built as one program (the bundles of tests/CMakeLists.txt). Each file keeps
// its QTEST_MAIN; here it registers the file's test class under the file's name instead of
// defining main(), and the program runs the one test its first argument names, with the rest of
// its arguments, as the file's own program would have run it:
//     tests/<program> tst_watcher [QTest options]
namespace BundledTests {

enum class Application { Widgets, Core, None };

struct Test
{
    Application application;
    std::function<void()> initMain;                 // the class's initMain(), if it has one
    std::function<int(int argc, char** argv)> run;  // runs the class as QTest::qExec does
};

bool add(const char* name, Test test);

} // namespace BundledTests

#define KORVIS_BUNDLED_TEST_MAIN(TestObject, kind)                                                                 \
    [[maybe_unused]] const bool bundledTestAdded = BundledTests::add(                                              \
        KORVIS_BUNDLED_TEST,                                                                                       \
        {BundledTests::Application::kind,                                                                          \
         []<typename T = TestObject>() {                                                                           \
             if constexpr (requires { T::initMain(); })                                                            \
                 T::initMain();                                                                                    \
         },                                                                                                        \
         [](int argc, char** argv) {                                                                               \
             TestObject tc;                                                                                        \
             QTEST_SET_MAIN_SOURCE_PATH                                                                            \
             return QTest::qExec(&tc, argc, argv);                                                                 \
         }});

#undef QTEST_MAIN
#undef QTEST_GUILESS_MAIN
#undef QTEST_APPLESS_MAIN
#define QTEST_MAIN(TestObject) KORVIS_BUNDLED_TEST_MAIN(TestObject, Widgets)
#define QTEST_GUILESS_MAIN(TestObject) KORVIS_BUNDLED_TEST_MAIN(TestObject, Core)
#define QTEST_APPLESS_MAIN(TestObject) KORVIS_BUNDLED_TEST_MAIN(TestObject, None)
