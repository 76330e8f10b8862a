// Damaged picture files of every format: the loader must return a null image or a picture of
// an acceptable size, and never crash, hang or read out of bounds (this runs under ASan).

#include "imaging/imageloader.h"
#include "testfiles.h"
#include "ui/imaging/picturefixtures.h"

#include <QFile>
#include <gtest/gtest.h>
#include <random>

namespace {

struct Sample {
    std::string extension;
    QByteArray bytes;
};

std::vector<Sample> ValidSamples(const TempDir& dir) {
    std::vector<Sample> samples = {{"wmf", MakeWmf()}, {"emf", MakeEmf()}, {"emf", MakeRichEmf()}};
    for (const PictureFixture& fixture : kConvertFixtures) {
        const std::string path = dir.file(std::string("sample.") + fixture.extension);
        if (!WriteConvertFixture(fixture, path)) {
            continue;
        }
        QFile file(QString::fromStdString(path));
        if (file.open(QIODevice::ReadOnly)) {
            samples.push_back({fixture.extension, file.readAll()});
        }
    }
    return samples;
}

// Truncations at the interesting lengths, then random byte changes, a few bytes at a time
// or a whole stretch of the header.
std::vector<QByteArray> Damaged(const QByteArray& bytes, std::mt19937& random) {
    std::vector<QByteArray> result;
    const qsizetype n = bytes.size();
    for (qsizetype length : {qsizetype(0), qsizetype(1), qsizetype(3), qsizetype(8), qsizetype(17),
                             qsizetype(30), qsizetype(60), n / 3, n / 2, n - 9, n - 1}) {
        if (length >= 0 && length < n) {
            result.push_back(bytes.left(length));
        }
    }
    for (int variant = 0; variant < 60; ++variant) {
        QByteArray copy = bytes;
        const int changes = 1 + variant % 6;
        for (int i = 0; i < changes; ++i) {
            const qsizetype at = std::uniform_int_distribution<qsizetype>(0, n - 1)(random);
            const int kind = variant % 3;
            copy[at] = kind == 0 ? char(random()) : kind == 1 ? char(0xff) : char(copy[at] ^ 0x80);
        }
        result.push_back(copy);
    }
    for (int variant = 0; variant < 10; ++variant) {
        QByteArray copy = bytes;
        for (qsizetype i = 4; i < std::min<qsizetype>(n, 64); ++i) {
            if (random() % 3 == 0) {
                copy[i] = char(random());
            }
        }
        result.push_back(copy);
    }
    return result;
}

TEST(PictureRobustnessTest, DamagedFilesOfEveryFormatFailCleanly) {
    // The decoders complain about every damaged file; keep the test output readable.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    TempDir dir;
    std::mt19937 random(20261213);
    const std::vector<Sample> samples = ValidSamples(dir);
    EXPECT_GE(samples.size(), 10u);
    int loaded = 0;
    int refused = 0;
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.extension);
        const QString name = QStringLiteral("damaged.") + QString::fromStdString(sample.extension);
        for (const QByteArray& bytes : Damaged(sample.bytes, random)) {
            const QImage image = LoadPictureFromMemory(bytes, name, FormatHintFromFileName(name));
            if (image.isNull()) {
                ++refused;
            } else {
                ++loaded;
                EXPECT_TRUE(IsAcceptablePictureSize(image.width(), image.height()));
            }
        }
    }
    // Both outcomes occur: some damage is harmless, most truncations are fatal.
    qInstallMessageHandler(previous);
    EXPECT_GT(loaded, 0);
    EXPECT_GT(refused, 0);
}

} // namespace
