// Loads arbitrary bytes as a picture file. The first byte picks the file name's extension
// (and with it the format hint), so one target reaches every decoder; the rest is the file.

#include "imaging/imageloader.h"

#include <QGuiApplication>
#include <QImage>
#include <cstdint>
#include <cstdlib>

namespace {

const char* const kExtensions[] = {"bmp", "gif",  "jpg", "png", "ico", "tif", "tga",
                                   "pcx", "wbmp", "wmf", "emf", "j2k", "jp2", "jpc",
                                   "jbg", "pgx",  "pnm", "ras", "bin"};

// QtSvg needs a GUI application for the fonts of metafile text.
void EnsureApplication() {
    static int argc = 1;
    static char name[] = "fuzz_image";
    static char* argv[] = {name, nullptr};
    if (QGuiApplication::instance() == nullptr) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        static QGuiApplication app(argc, argv);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    EnsureApplication();
    const QString name =
        QStringLiteral("input.") + QLatin1String(kExtensions[data[0] % std::size(kExtensions)]);
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    PictureLoadFailure failure = PictureLoadFailure::None;
    const QImage image =
        LoadPictureFromMemory(bytes, name, FormatHintFromFileName(name), &failure);
    if (!image.isNull() && !IsAcceptablePictureSize(image.width(), image.height())) {
        std::abort();
    }
    // A failure is always given a reason, and a picture never comes with one.
    if (image.isNull() != (failure != PictureLoadFailure::None)) {
        std::abort();
    }
    return 0;
}
