#pragma once

#include <QTest>

// A test file ends with one of these at file level, where a plain QTest file has QTEST_MAIN,
// QTEST_GUILESS_MAIN or QTEST_APPLESS_MAIN, naming its class with the file's namespace:
//     KORVIS_TEST_MAIN(tst_watcher::tst_Watcher)
// A test built as a program of its own gets Qt's main() from it. In a program built from several
// test files (tests/CMakeLists.txt; KORVIS_TEST_BUNDLED comes with the program's main()), the file
// registers its class under the file's name instead, and the program runs the test its first
// argument names, with the rest as QTest options: tests_rooms_0 tst_watcher -functions.
#ifdef KORVIS_TEST_BUNDLED

namespace BundledTests {

enum class Application { Widgets, Core, None };

struct Test
{
    Application application;
    void (*initMain)();
    int (*run)(int argc, char** argv);
};

// Registers the test of a file under the file's name without folder and extension.
bool add(const char* file, Test test);

template <typename TestObject>
void initMain()
{
    if constexpr (requires { TestObject::initMain(); })
        TestObject::initMain();
}

template <typename TestObject>
int run(int argc, char** argv)
{
    TestObject test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace BundledTests

#define KORVIS_TEST_JOIN_(a, b) a##b
#define KORVIS_TEST_JOIN(a, b) KORVIS_TEST_JOIN_(a, b)
// __COUNTER__ names each file's registration apart from the others' of its program.
#define KORVIS_TEST_REGISTER(TestObject, kind)                                                                        \
    namespace {                                                                                                       \
    [[maybe_unused]] const bool KORVIS_TEST_JOIN(bundledTestAdded, __COUNTER__) = BundledTests::add(                  \
        __FILE__, {BundledTests::Application::kind, &BundledTests::initMain<TestObject>, &BundledTests::run<TestObject>}); \
    }
#define KORVIS_TEST_MAIN(TestObject) KORVIS_TEST_REGISTER(TestObject, Widgets)
#define KORVIS_TEST_GUILESS_MAIN(TestObject) KORVIS_TEST_REGISTER(TestObject, Core)
#define KORVIS_TEST_APPLESS_MAIN(TestObject) KORVIS_TEST_REGISTER(TestObject, None)

#else

#define KORVIS_TEST_MAIN(TestObject) QTEST_MAIN(TestObject)
#define KORVIS_TEST_GUILESS_MAIN(TestObject) QTEST_GUILESS_MAIN(TestObject)
#define KORVIS_TEST_APPLESS_MAIN(TestObject) QTEST_APPLESS_MAIN(TestObject)

#endif
