// Times one start of a program from outside, in the X server it draws on:
// from just before exec to its first top-level window mapped, and to the
// first drawing into that window (the DAMAGE extension reports it; Qt's
// windows have no background, so mapping alone draws nothing); the processor
// time all its threads had used by then, which waiting for a busy machine
// does not lengthen; and once the program has been idle for a while, its
// resident memory. Prints one line:
//   map_us paint_us rss_kb cpu_us
// and ends the program.
//   startup_probe [--settle MS] PROGRAM [ARGUMENTS...]

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

long Micros(Clock::time_point from, Clock::time_point to) {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(to - from).count());
}

long ResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      long kb = 0;
      status >> kb;
      return kb;
    }
    status.ignore(1 << 16, '\n');
  }
  return -1;
}

// Processor time of every thread of the process so far, from the scheduler.
long CpuMicros(pid_t pid) {
  long nanos = 0;
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* folder = opendir(tasks.c_str());
  if (folder == nullptr) return -1;
  while (const dirent* task = readdir(folder)) {
    if (task->d_name[0] == '.') continue;
    std::ifstream stat(tasks + "/" + task->d_name + "/schedstat");
    long onCpu = 0;
    if (stat >> onCpu) nanos += onCpu;
  }
  closedir(folder);
  return nanos / 1000;
}

[[noreturn]] void Fail(const char* what, pid_t child) {
  std::fprintf(stderr, "startup_probe: %s\n", what);
  if (child > 0) kill(child, SIGKILL);
  std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  int settleMs = 500;
  int first = 1;
  if (argc > 2 && std::strcmp(argv[1], "--settle") == 0) {
    settleMs = std::atoi(argv[2]);
    first = 3;
  }
  if (first >= argc) {
    std::fprintf(stderr, "usage: %s [--settle MS] PROGRAM [ARGUMENTS...]\n", argv[0]);
    return 2;
  }

  xcb_connection_t* x = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(x)) Fail("cannot reach the X server", 0);
  const xcb_damage_query_version_reply_t* version = xcb_damage_query_version_reply(
      x, xcb_damage_query_version(x, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), nullptr);
  const xcb_query_extension_reply_t* damage = xcb_get_extension_data(x, &xcb_damage_id);
  if (version == nullptr || damage == nullptr || !damage->present) Fail("the X server has no DAMAGE", 0);
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
  free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));  // the mask is in place

  pid_t child = 0;
  const Clock::time_point start = Clock::now();
  if (posix_spawn(&child, argv[first], nullptr, nullptr, argv + first, environ) != 0) {
    Fail("cannot start the program", 0);
  }

  std::set<xcb_window_t> watched;
  xcb_window_t shown = XCB_NONE;
  Clock::time_point mapped{}, painted{};
  long cpu = -1;
  const Clock::time_point deadline = start + std::chrono::seconds(20);
  pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
  while (painted == Clock::time_point{}) {
    xcb_generic_event_t* event = xcb_poll_for_event(x);
    if (event == nullptr) {
      if (xcb_connection_has_error(x)) Fail("lost the X server", child);
      if (Clock::now() > deadline) Fail("no window drawn within 20 s", child);
      if (waitpid(child, nullptr, WNOHANG) == child) Fail("the program ended", 0);
      poll(&fd, 1, 100);
      continue;
    }
    const Clock::time_point now = Clock::now();
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_CREATE_NOTIFY) {
      const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
      if (created->parent == root && !created->override_redirect) {
        xcb_damage_create(x, xcb_generate_id(x), created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        xcb_flush(x);
        watched.insert(created->window);
      }
    } else if (type == XCB_MAP_NOTIFY) {
      const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
      if (shown == XCB_NONE && watched.count(map->window) != 0) {
        shown = map->window;
        mapped = now;
      }
    } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
      const auto* drawn = reinterpret_cast<xcb_damage_notify_event_t*>(event);
      if (drawn->drawable == shown) {
        painted = now;
        cpu = CpuMicros(child);
      }
    }
    free(event);
  }

  // Resident memory once the start has settled: the program sits idle.
  usleep(static_cast<useconds_t>(settleMs) * 1000);
  const long rss = ResidentKb(child);
  std::printf("%ld %ld %ld %ld\n", Micros(start, mapped), Micros(start, painted), rss, cpu);
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  xcb_disconnect(x);
  return 0;
}
