// The main() of a program built from several test files (TestMain.h): it runs the test its first
// argument names with the rest of its arguments, as the test's own program would run them. Without
// a test's name, each of its tests runs in turn, each in a process of its own (QTest ends the
// process on some options, -functions among them) with all the arguments.
#include "TestMain.h"

#include <QApplication>
#include <QCoreApplication>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::map<std::string, BundledTests::Test>& registry()
{
    static std::map<std::string, BundledTests::Test> tests;
    return tests;
}

// As QTEST_MAIN, QTEST_GUILESS_MAIN and QTEST_APPLESS_MAIN set a test's program up. The test
// keeps the name its own program would give it: the folders QStandardPaths names in test mode
// (the user's data folder among them) follow the application's name, and the tests of one
// program run side by side under CTest.
int runTest(const std::string& name, const BundledTests::Test& test, int argc, char** argv)
{
    QCoreApplication::setApplicationName(QString::fromStdString(name));
    test.initMain();
    switch (test.application) {
    case BundledTests::Application::Widgets: {
        QApplication app(argc, argv);
        app.setAttribute(Qt::AA_Use96Dpi, true);
        return test.run(argc, argv);
    }
    case BundledTests::Application::Core: {
        QCoreApplication app(argc, argv);
        app.setAttribute(Qt::AA_Use96Dpi, true);
        return test.run(argc, argv);
    }
    case BundledTests::Application::None:
        break;
    }
    return test.run(argc, argv);
}

// This program again for each of its tests, with the test's name before the arguments; the
// worst exit status of them.
int runEachTest(int argc, char** argv)
{
    int worst = 0;
    for (const auto& [name, test] : registry()) {
        std::vector<char*> arguments{argv[0], const_cast<char*>(name.c_str())};
        arguments.insert(arguments.end(), argv + 1, argv + argc);
        arguments.push_back(nullptr);
        std::fprintf(stderr, "%s:\n", name.c_str());
        std::fflush(nullptr);
        pid_t child = 0;
        int status = 0;
        if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, arguments.data(), environ) != 0
            || waitpid(child, &status, 0) != child) {
            std::perror(argv[0]);
            return 1;
        }
        const int result = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (result > worst)
            worst = result;
    }
    return worst;
}

} // namespace

bool BundledTests::add(const char* file, Test test)
{
    std::string name = file;
    name.erase(0, name.find_last_of('/') + 1);
    name.erase(name.find_last_of('.'));
    return registry().emplace(std::move(name), test).second;
}

int main(int argc, char* argv[])
{
    const auto named = argc > 1 ? registry().find(argv[1]) : registry().end();
    if (named != registry().end()) {
        // The test reads its options where its own program would have had them.
        argv[1] = argv[0];
        return runTest(named->first, named->second, argc - 1, argv + 1);
    }
    if (registry().size() == 1)
        return runTest(registry().begin()->first, registry().begin()->second, argc, argv);
    return runEachTest(argc, argv);
}
