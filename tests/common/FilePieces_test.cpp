#include "common/FilePieces.h"

#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {

// Pieces must give back every byte once, in order, and end after a line feed unless they are
// the last: lines longer than a piece, a file without a final line feed, an empty file.
TEST(FilePiecesTest, PiecesEndAfterLineFeedsAndMakeUpTheFile)
{
    const std::array<QByteArray, 6> contents { QByteArray(), QByteArray("a"), QByteArray("a\nb\n"),
        QByteArray("first line\nsecond, a much longer line\n\n\nx"), QByteArray("\n\n\n"),
        QByteArray("no line feed at all but long enough to need several pieces") };
    for (const QByteArray& content : contents) {
        QTemporaryFile file;
        ASSERT_TRUE(file.open());
        ASSERT_EQ(file.write(content), content.size());
        for (const qsizetype pieceBytes : { 1, 2, 3, 7, 64 }) {
            SCOPED_TRACE(content.toStdString() + " in pieces of " + std::to_string(pieceBytes));
            ASSERT_TRUE(file.seek(0));
            FilePieces pieces(file, pieceBytes);
            QByteArray joined;
            QByteArrayView piece;
            int count = 0;
            while (true) {
                ASSERT_TRUE(pieces.Next(piece));
                if (piece.isEmpty())
                    break;
                ASSERT_LT(++count, 1000);
                joined += piece;
                if (joined.size() < content.size()) {
                    EXPECT_TRUE(piece.endsWith('\n')) << piece.toByteArray().toStdString();
                }
            }
            EXPECT_EQ(joined, content);
            // The end stays the end.
            ASSERT_TRUE(pieces.Next(piece));
            EXPECT_TRUE(piece.isEmpty());
        }
    }
}

TEST(FilePiecesTest, AFailedReadIsReported)
{
    QFile closed;
    FilePieces pieces(closed);
    QByteArrayView piece;
    EXPECT_FALSE(pieces.Next(piece));
}

} // namespace
} // namespace ledrook
