#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "platform/gui/Sound.h"

using platform::Sound;

namespace {

// Sets an environment variable for the life of the object.
class EnvVar {
public:
    EnvVar(const char* name, const QByteArray& value) : name_(name) {
        had_ = qEnvironmentVariableIsSet(name);
        old_ = qgetenv(name);
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~EnvVar() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

// A folder with a stand-in `aplay` that writes the arguments it was given, one per line.
class FakePlayer {
public:
    FakePlayer() {
        const QString script = dir_.filePath("aplay");
        QFile f(script);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args.tmp\" && mv \"$0.args.tmp\" "
            "\"$0.args\"\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString Dir() const { return dir_.path(); }
    QString File(const QString& name) const { return dir_.filePath(name); }
    // The arguments of the last run, once it has written them.
    QStringList Arguments(int waitMs = 5000) const {
        const QString path = dir_.filePath("aplay.args");
        for (int waited = 0; !QFileInfo::exists(path) && waited < waitMs; waited += 20)
            QTest::qWait(20);
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
        if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
        return lines;
    }

private:
    QTemporaryDir dir_;
};

QString MakeWav(const FakePlayer& at, const QString& name) {
    QFile f(at.File(name));
    f.open(QIODevice::WriteOnly);
    f.write("RIFF");
    return f.fileName();
}

}  // namespace

TEST(Sound, PlaysThroughThePlayerWithAnArgumentList) {
    FakePlayer player;
    EnvVar path("PATH", player.Dir().toUtf8() + ":/usr/bin:/bin");
    EnvVar server("PULSE_SERVER", "unix:/nonexistent");  // counts as a sound output
    ASSERT_TRUE(Sound::Available());

    // A name with blanks, quotes and a leading "-" reaches the player as one file argument.
    const QString wav = MakeWav(player, "-key 'one' $(x).wav");
    ASSERT_TRUE(Sound::Play(wav));
    EXPECT_EQ(player.Arguments(), (QStringList{"-q", "--", wav}));
    Sound::Stop();
}

TEST(Sound, SilentlyNothingWhenItCannotPlay) {
    FakePlayer player;
    const QString wav = MakeWav(player, "key.wav");
    {
        EnvVar path("PATH", player.Dir().toUtf8());
        EnvVar server("PULSE_SERVER", "unix:/nonexistent");
        EXPECT_FALSE(Sound::Play(player.File("missing.wav")));
        EXPECT_FALSE(Sound::Play(QString()));
    }
    {
        QTemporaryDir empty;
        EnvVar path("PATH", empty.path().toUtf8());  // no player
        EnvVar server("PULSE_SERVER", "unix:/nonexistent");
        EXPECT_FALSE(Sound::Available());
        EXPECT_FALSE(Sound::Play(wav));
    }
    if (QDir("/dev/snd").entryList({"pcmC*D*p"}, QDir::System).isEmpty()) {
        QTemporaryDir runtime;
        EnvVar path("PATH", player.Dir().toUtf8());
        EnvVar server("PULSE_SERVER", QByteArray());
        EnvVar xdg("XDG_RUNTIME_DIR", runtime.path().toUtf8());  // no sound server
        EXPECT_FALSE(Sound::Available());
        EXPECT_FALSE(Sound::Play(wav));
    }
    EXPECT_TRUE(player.Arguments(0).isEmpty()) << "the player never ran";
}
