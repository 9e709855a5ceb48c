#include "platform/os/toolkittexts.h"
#include <QApplication>
#include <gtest/gtest.h>
#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariable("ORVELA_TEST_DATABASE") == "postgresql" &&
        qEnvironmentVariable("ORVELA_TEST_PGHOST").isEmpty()) {
        std::puts("No PostgreSQL server for the tests (scripts/test.sh starts one): skipped.");
        return 77;
    }
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QApplication::setApplicationName("Orvela");
    orv::useBrazilianPortuguese(); // as the program starts
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
