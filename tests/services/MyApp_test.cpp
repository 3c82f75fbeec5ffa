/*
 * Checks that GetAppVersion takes LEDROOK_VERSION and appends a dash and the trimmed first line of
 * an origin.txt found beside the path it is given. Nothing is appended when the file is absent or
 * its first line is blank.
 */
#include "services/MyApp.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>

namespace ledrook {
namespace {

TEST(GetAppVersionTest, AppendsTheFirstLineOfOriginTxt)
{
    const QString version = QStringLiteral(LEDROOK_VERSION);
    struct Case {
        const char* origin; // nullptr: no file
        const char* suffix;
    };
    // The long case traced: its first 50 characters are 2 blanks, 45 p's and 3 blanks, so trimming
    // leaves the 45 p's and the x's never count.
    constexpr std::array cases {
        Case { nullptr, "" },
        Case { "partner\r\nsecond line\r\n", "-partner" },
        Case { "  spaced  \n", "-spaced" },
        Case { "   \nsecond line\n", "" },
        // 60 characters: only the first 50 count, then trimmed
        Case { "  ppppppppppppppppppppppppppppppppppppppppppppp   xxxxxxxxxx\n",
            "-ppppppppppppppppppppppppppppppppppppppppppppp" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.origin ? c.origin : "no file");
        QTemporaryDir dir;
        if (c.origin) {
            QFile origin(dir.filePath(QStringLiteral("origin.txt")));
            ASSERT_TRUE(origin.open(QIODevice::WriteOnly));
            origin.write(c.origin);
        }
        EXPECT_EQ(
            GetAppVersion(dir.filePath(QStringLiteral("ledrook"))), version + QString::fromLatin1(c.suffix));
    }
}

} // namespace
} // namespace ledrook
