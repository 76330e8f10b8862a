// The UI tests run inside an application object (zentro-combi's own for the window areas), on
// the offscreen platform unless another one is asked for.

#ifdef ZENTRO_TEST_APPLICATION
#include "app/application.h"
using TTestApplication = TApplication;
#else
#include <QApplication>
using TTestApplication = QApplication;
#endif

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TTestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
