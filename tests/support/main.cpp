#include "platform/os/toolkittexts.h"
#include <QApplication>
#include <gtest/gtest.h>
#include <cstdio>

namespace {

// A test that starts this program again to run one test of its own in another process must not
// hand on the shard it runs in: that test could lie outside the shard, and the child would run
// nothing. GoogleTest has chosen this process's tests by the time the program starts.
class ShardNotInherited : public ::testing::EmptyTestEventListener {
    void OnTestProgramStart(const ::testing::UnitTest&) override
    {
        for (const char* name : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"}) qunsetenv(name);
    }
};

} // namespace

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
    ::testing::UnitTest::GetInstance()->listeners().Append(new ShardNotInherited);
    return RUN_ALL_TESTS();
}
