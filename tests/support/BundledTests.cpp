#include "BundledTests.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>
#include <map>
#include <string>

namespace {

std::map<std::string, BundledTests::Test>& registry()
{
    static std::map<std::string, BundledTests::Test> tests;
    return tests;
}

int usage(const char* program)
{
    std::fprintf(stderr, "Usage: %s <test> [QTest options]\nThe tests of this program:\n", program);
    for (const auto& [name, test] : registry())
        std::fprintf(stderr, "  %s\n", name.c_str());
    return 2;
}

} // namespace

bool BundledTests::add(const char* name, Test test)
{
    return registry().emplace(name, std::move(test)).second;
}

// As QTEST_MAIN, QTEST_GUILESS_MAIN and QTEST_APPLESS_MAIN set a test's program up.
int main(int argc, char* argv[])
{
    const auto found = argc > 1 ? registry().find(argv[1]) : registry().end();
    if (found == registry().end())
        return usage(argv[0]);
    const BundledTests::Test& test = found->second;
    // The test reads its options where its own program would have had them.
    argv[1] = argv[0];
    ++argv;
    --argc;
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
