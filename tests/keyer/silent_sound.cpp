// The voice keyer's tests play their messages through GStreamer, in real time, to no sound
// device: with no sound server to reach and every sound device's sink ranked out, the player's
// automatic sink falls back to GStreamer's fake sink, which keeps the clock. Playbacks then end
// with the player's own end-of-playback report, as on a station, and nothing is heard on the
// machine that runs the tests.

#include <gtest/gtest.h>

#include <QDir>
#include <QtGlobal>

namespace {

class SilentSound : public ::testing::Environment {
  public:
    // Before the first player or sound-device query: both read these when they start.
    void SetUp() override {
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
        qputenv("PULSE_SERVER",
                QFile::encodeName("unix:" + QDir::temp().filePath("tuiskuri-no-sound-server")));
        qputenv("GST_PLUGIN_FEATURE_RANK",
                "pulsesink:NONE,pipewiresink:NONE,alsasink:NONE,oss4sink:NONE,osssink:NONE,"
                "jackaudiosink:NONE,openalsink:NONE");
    }
};

[[maybe_unused]] const auto* const silentSound =
    ::testing::AddGlobalTestEnvironment(new SilentSound);

}  // namespace

// GStreamer's PulseAudio device provider leaves its probe's context behind when no sound server
// answers, once for the life of the process (Qt lists the sound devices once). The allocation
// is made inside libpulse, which keeps no frame pointers: the leak report names the function
// only when the sanitizer unwinds the slow way.
extern "C" const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}
extern "C" const char* __lsan_default_suppressions() {
    return "leak:pa_context_new_with_proplist\n";
}
