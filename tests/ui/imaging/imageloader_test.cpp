/*
 * Exercises the picture loader. FormatHintFromFileName turns a file name into a PictureFormat
 * hint, and LoadPicture or LoadPictureFromMemory decode with that hint, still finding the format
 * from the content when the hint is wrong or Unknown. Fixture files come from picturefixtures.h:
 * they are either written by convert into a TempDir, and skipped where convert lacks the coder, or
 * built byte by byte as metafiles. Failures are read through the optional out-parameters, a
 * PictureLoadFailure that separates Unreadable from TooLarge and a reason string. Size limits are
 * tested both on crafted headers and directly through IsAcceptablePictureSize.
 */
#include "imaging/imageloader.h"
#include "testfiles.h"
#include "ui/imaging/picturefixtures.h"

#include <QColor>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Passes binary data to WriteText as a std::string sized by the QByteArray, so embedded zero bytes
// are not cut off at this step.
void WriteBytes(const std::string& path, const QByteArray& bytes) {
    WriteText(path, bytes.toStdString());
}

// Compares a pixel with the expected colour, channel by channel, within a tolerance.
testing::AssertionResult Near(const QImage& image, int x, int y, const QColor& expected,
                              int tolerance) {
    // The tolerance covers red, green and blue only; alpha must be exactly 255, so a decode that
    // leaves a pixel even slightly transparent fails whatever its colour.
    const QColor actual = image.pixelColor(x, y);
    if (std::abs(actual.red() - expected.red()) <= tolerance &&
        std::abs(actual.green() - expected.green()) <= tolerance &&
        std::abs(actual.blue() - expected.blue()) <= tolerance && actual.alpha() == 255) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is " << actual.name(QColor::HexArgb).toStdString()
           << ", expected " << expected.name().toStdString();
}

// The hint depends only on the extension of the last path component, compared without case:
// "dir.png/a" gives Unknown, and ".emf" shares the Wmf hint with ".wmf".
TEST(ImageLoaderTest, FormatHintComesFromTheLowerCaseExtension) {
    const struct {
        const char* name;
        PictureFormat hint;
    } cases[] = {
        {"a.bmp", PictureFormat::Bmp},
        {"a.GIF", PictureFormat::Gif},
        {"a.Jpg", PictureFormat::Jpeg},
        {"a.png", PictureFormat::Png},
        {"a.ico", PictureFormat::Ico},
        {"a.tif", PictureFormat::Tiff},
        {"a.TIFF", PictureFormat::Tiff},
        {"a.tga", PictureFormat::Tga},
        {"a.pcx", PictureFormat::Pcx},
        {"a.wbmp", PictureFormat::Wbmp},
        {"a.wmf", PictureFormat::Wmf},
        {"a.EMF", PictureFormat::Wmf},
        // Not in the hint table: the loader finds these itself.
        {"a.jpeg", PictureFormat::Unknown},
        {"a.jp2", PictureFormat::Unknown},
        {"a.j2k", PictureFormat::Unknown},
        {"a.ras", PictureFormat::Unknown},
        {"a.pnm", PictureFormat::Unknown},
        {"a", PictureFormat::Unknown},
        {"dir.png/a", PictureFormat::Unknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatHintFromFileName(QString::fromLatin1(c.name)), c.hint) << c.name;
    }
}

class EveryFormatTest : public testing::TestWithParam<PictureFixture> {};

TEST_P(EveryFormatTest, LoadsWithItsHint) {
    const PictureFixture& fixture = GetParam();
    TempDir dir;
    // The extension selects convert's coder, so each parameter writes a genuine file of its own
    // format; where the coder is missing the case is skipped rather than failed.
    const std::string path = dir.file(std::string("picture.") + fixture.extension);
    if (!WriteConvertFixture(fixture, path)) {
        GTEST_SKIP() << "convert cannot write ." << fixture.extension << " on this machine";
    }
    const QString fileName = QString::fromStdString(path);
    const QImage image = LoadPicture(fileName, FormatHintFromFileName(fileName));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(kFixtureWidth, kFixtureHeight));
    const QColor left = fixture.bilevel ? QColor(Qt::black) : QColor(Qt::red);
    const QColor right = fixture.bilevel ? QColor(Qt::white) : QColor(Qt::blue);
    // Samples x = 2 and x = 13 on row 6, well inside the left (x < 8) and right halves, so
    // blurring by lossy formats at the seam at x = 8 cannot reach them.
    EXPECT_TRUE(Near(image, 2, 6, left, fixture.tolerance));
    EXPECT_TRUE(Near(image, 13, 6, right, fixture.tolerance));
}

// Names each instance after its fixture, giving for example
// Formats/EveryFormatTest.LoadsWithItsHint/Png.
INSTANTIATE_TEST_SUITE_P(Formats, EveryFormatTest, testing::ValuesIn(kConvertFixtures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ImageLoaderTest, LoadsBothMetafileKinds) {
    TempDir dir;
    for (const auto& [name, bytes] :
         {std::pair{"picture.wmf", MakeWmf()}, std::pair{"picture.emf", MakeEmf()}}) {
        SCOPED_TRACE(name);
        const std::string path = dir.file(name);
        WriteBytes(path, bytes);
        // Both kinds load with the Wmf hint, which FormatHintFromFileName gives for .wmf and .emf
        // alike.
        const QImage image = LoadPicture(QString::fromStdString(path), PictureFormat::Wmf);
        ASSERT_FALSE(image.isNull());
        // The width is only bounded, from 8 to 64, rather than fixed at 16, and only the centre
        // pixel is checked for red within 8.
        EXPECT_GE(image.width(), 8);
        EXPECT_LE(image.width(), 64);
        EXPECT_TRUE(Near(image, image.width() / 2, image.height() / 2, Qt::red, 8));
    }
}

TEST(ImageLoaderTest, EmfTakesTheSizeOfItsBounds) {
    const QImage image =
        LoadPictureFromMemory(MakeEmf(40, 30), QStringLiteral("x.emf"), PictureFormat::Wmf);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(40, 30));
    const QImage withText =
        LoadPictureFromMemory(MakeRichEmf(), QStringLiteral("x.emf"), PictureFormat::Wmf);
    // The extra polyline and text records must not change the size, which stays 16 x 12 from the
    // same bounds.
    EXPECT_EQ(withText.size(), QSize(kFixtureWidth, kFixtureHeight));
}

// The converter reads the header's description text wherever the header says it is; a text
// that runs past the end of the file used to be read out of bounds.
TEST(ImageLoaderTest, EmfHeaderBlocksOutsideTheHeaderAreRefused) {
    // MakeEmf's file is 88 header bytes plus 92 record bytes, 180 in all. The first pair asks for
    // 38 two-byte characters at 170, ending at 246, past the end of the file. The second points at
    // 40, inside the 88-byte header itself. Both must make the load fail.
    for (const auto& [count, offset] : {std::pair{38u, 170u}, std::pair{4u, 40u}}) {
        QByteArray emf = MakeEmf();
        // Overwrites header bytes 64 to 71, which MakeEmf leaves as zeros, with the count and the
        // offset in little-endian order.
        qToLittleEndian<quint32>(count, emf.data() + 64);
        qToLittleEndian<quint32>(offset, emf.data() + 68);
        EXPECT_TRUE(
            LoadPictureFromMemory(emf, QStringLiteral("x.emf"), PictureFormat::Wmf).isNull())
            << count << " characters at " << offset;
    }
}

TEST(ImageLoaderTest, FindsTheFormatFromTheContent) {
    TempDir dir;
    // The fixtures are picked by index; the two ASSERT_STREQ lines stop the test if the table is
    // reordered and the indices no longer reach PNG and PCX.
    const PictureFixture png = kConvertFixtures[3];
    const PictureFixture pcx = kConvertFixtures[7];
    ASSERT_STREQ(png.extension, "png");
    ASSERT_STREQ(pcx.extension, "pcx");
    ASSERT_TRUE(WriteConvertFixture(png, dir.file("a.png")));
    ASSERT_TRUE(WriteConvertFixture(pcx, dir.file("b.pcx")));
    // A PNG named .bmp, loaded with the BMP hint; a PCX with no extension and no hint.
    std::filesystem::rename(dir.file("a.png"), dir.file("a.bmp"));
    std::filesystem::rename(dir.file("b.pcx"), dir.file("b"));
    // Both must load, the PNG despite a wrong Bmp hint and the PCX with neither extension nor
    // hint, so the content decides when the hint does not.
    EXPECT_FALSE(
        LoadPicture(QString::fromStdString(dir.file("a.bmp")), PictureFormat::Bmp).isNull());
    EXPECT_FALSE(
        LoadPicture(QString::fromStdString(dir.file("b")), PictureFormat::Unknown).isNull());
}

TEST(ImageLoaderTest, UnreadableFilesGiveANullImageAndTheReason) {
    TempDir dir;
    WriteText(dir.file("empty.png"), "");
    WriteText(dir.file("text.bmp"), "this is not a picture");
    // SVG text under an unknown extension must count as undecodable, so SVG is not recognised from
    // the content either.
    WriteText(dir.file("text.xyz"), "<svg xmlns='http://www.w3.org/2000/svg'/>");
    // mkfifo must return 0 for the FIFO case to exist; naming it .png means the hint alone would
    // send it to the PNG decoder.
    ASSERT_EQ(::mkfifo(dir.file("fifo.png").c_str(), 0600), 0);
    const QString undecodable = QStringLiteral("not a picture in a format that can be read");
    const struct {
        std::string path;
        QString reason;
    } cases[] = {
        {dir.file("missing.png"), QString::fromLocal8Bit(std::strerror(ENOENT))},
        {dir.file("empty.png"), undecodable},
        {dir.file("text.bmp"), undecodable},
        {dir.file("text.xyz"), undecodable},
        {dir.path().string(), QString::fromLocal8Bit(std::strerror(EISDIR))},
        // Neither blocks: the FIFO has no writer, the device no end.
        {dir.file("fifo.png"), QStringLiteral("not a regular file")},
        {"/dev/zero", QStringLiteral("not a regular file")},
    };
    for (const auto& c : cases) {
        const QString fileName = QString::fromStdString(c.path);
        // Starts at None so the check below proves LoadPicture set Unreadable itself; every case
        // here, the missing file and the directory included, maps to Unreadable, with the system
        // error text as the reason where there is one.
        PictureLoadFailure failure = PictureLoadFailure::None;
        QString reason;
        EXPECT_TRUE(
            LoadPicture(fileName, FormatHintFromFileName(fileName), &failure, &reason).isNull())
            << c.path;
        EXPECT_EQ(failure, PictureLoadFailure::Unreadable) << c.path;
        EXPECT_EQ(reason, c.reason) << c.path;
    }
}

// Headers that announce absurd sizes must be refused before anything that big is allocated.
TEST(ImageLoaderTest, RefusesAbsurdDimensions) {
    using fixture_detail::Put16;
    using fixture_detail::Put32;
    // Builds bare headers field by field with the fixture's little-endian writers; no pixel data
    // follows any of them, and each is loaded with the hint from its name.
    QByteArray bmp("BM");
    Put32(bmp, 54), Put32(bmp, 0), Put32(bmp, 54);
    Put32(bmp, 40), Put32(bmp, 100000), Put32(bmp, 100000), Put16(bmp, 1), Put16(bmp, 24);
    Put32(bmp, 0), Put32(bmp, 0), Put32(bmp, 0), Put32(bmp, 0), Put32(bmp, 0), Put32(bmp, 0);

    QByteArray pcx(128, '\0');
    pcx[0] = 0x0a, pcx[1] = 5, pcx[2] = 1, pcx[3] = 8;
    pcx[8] = char(0xff), pcx[9] = char(0xfe), pcx[10] = char(0xff), pcx[11] = char(0xfe);
    pcx[65] = 3, pcx[66] = char(0xff), pcx[67] = char(0xff);

    // The Sun raster fields are written big-endian, unlike the other headers.
    QByteArray sun("\x59\xa6\x6a\x95", 4);
    for (quint32 v : {1000000u, 1000000u, 24u, 0u, 1u, 0u, 0u, 0u}) {
        char b[4];
        qToBigEndian(v, b);
        sun.append(b, 4);
    }

    QByteArray tga(18, '\0');
    tga[2] = 2, tga[12] = char(0xff), tga[13] = char(0xff), tga[14] = char(0xff);
    tga[15] = char(0xff), tga[16] = 32;

    // The pnm and pgx headers state 100000 x 100000 in text; "wide.emf" at 20000 x 10 is only
    // 200000 pixels, so it must be refused for its width alone, not its area.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"huge.bmp", bmp},
        {"huge.pcx", pcx},
        {"huge.ras", sun},
        {"huge.tga", tga},
        {"huge.pnm", QByteArray("P6\n100000 100000\n255\n")},
        {"huge.pgx", QByteArray("PG ML + 8 100000 100000\n")},
        {"huge.emf", MakeEmf(1000000, 1000000)},
        {"wide.emf", MakeEmf(20000, 10)},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        EXPECT_TRUE(LoadPictureFromMemory(c.bytes, name, FormatHintFromFileName(name)).isNull())
            << c.name;
    }
    // Together these put the side limit between 16384, accepted, and 16385, refused. 10000 x 10000
    // is refused although neither side passes 16384, while 16384 x 2000 = 32768000 pixels is
    // accepted, so area counts as well. A zero side is refused.
    EXPECT_TRUE(IsAcceptablePictureSize(16384, 2000));
    EXPECT_FALSE(IsAcceptablePictureSize(16385, 1));
    EXPECT_FALSE(IsAcceptablePictureSize(10000, 10000));
    EXPECT_FALSE(IsAcceptablePictureSize(0, 5));
}

// Well-formed pictures beyond the limits are told apart from damaged files, so that a message
// can say why a picture was not taken.
TEST(ImageLoaderTest, TellsAPictureTooLargeFromAnUnreadableOne) {
    TempDir dir;
    const QString wide = QString::fromStdString(dir.file("wide.png"));
    // One pixel wider than kMaxPictureSide and one high, so only the side limit is broken; saved
    // as PNG and BMP, it is a valid file that must be reported as TooLarge, not Unreadable.
    QImage line(kMaxPictureSide + 1, 1, QImage::Format_RGB32);
    line.fill(Qt::red);
    ASSERT_TRUE(line.save(wide, "PNG"));
    ASSERT_TRUE(line.save(QString::fromStdString(dir.file("wide.bmp")), "BMP"));
    WriteBytes(dir.file("wide.emf"), MakeEmf(20000, 10));
    // convert will not write a picture that wide: a small PCX whose header is widened.
    ASSERT_TRUE(WriteConvertFixture(kConvertFixtures[7], dir.file("wide.pcx")));
    QByteArray pcx = QByteArray::fromStdString(ReadText(dir.file("wide.pcx")));
    // Patches the little-endian 16-bit field at bytes 8 and 9 of the small PCX written above, so
    // its header announces kMaxPictureSide + 1 columns while the data stays small.
    qToLittleEndian<quint16>(kMaxPictureSide + 1, pcx.data() + 8); // last column
    WriteBytes(dir.file("wide.pcx"), pcx);
    // A file beyond the size limit (sparse: nothing is written) and a damaged one.
    WriteText(dir.file("huge.png"), "");
    // The file holds no picture and is one byte over kMaxPictureFileBytes, so expecting TooLarge
    // means the byte count alone decides this case.
    std::filesystem::resize_file(dir.file("huge.png"), kMaxPictureFileBytes + 1);
    // A real PNG signature followed by junk: the format is recognised but decoding fails, and that
    // must stay Unreadable.
    WriteText(dir.file("damaged.png"), "\x89PNG\r\n\x1a\n not really");

    const struct {
        const char* name;
        PictureLoadFailure expected;
    } cases[] = {
        {"wide.png", PictureLoadFailure::TooLarge}, {"wide.bmp", PictureLoadFailure::TooLarge},
        {"wide.emf", PictureLoadFailure::TooLarge}, {"wide.pcx", PictureLoadFailure::TooLarge},
        {"huge.png", PictureLoadFailure::TooLarge}, {"damaged.png", PictureLoadFailure::Unreadable},
    };
    for (const auto& c : cases) {
        const QString fileName = QString::fromStdString(dir.file(c.name));
        PictureLoadFailure failure = PictureLoadFailure::None;
        EXPECT_TRUE(LoadPicture(fileName, FormatHintFromFileName(fileName), &failure).isNull())
            << c.name;
        EXPECT_EQ(failure, c.expected) << c.name;
    }
    // Starts at TooLarge so the check below proves a successful load resets the failure to None
    // instead of leaving the old value.
    PictureLoadFailure failure = PictureLoadFailure::TooLarge;
    const QString small = QString::fromStdString(dir.file("small.png"));
    // A 20 x 1 crop of the same red line, inside every limit.
    ASSERT_TRUE(line.copy(0, 0, 20, 1).save(small, "PNG"));
    EXPECT_FALSE(LoadPicture(small, PictureFormat::Png, &failure).isNull());
    EXPECT_EQ(failure, PictureLoadFailure::None);
}

} // namespace
