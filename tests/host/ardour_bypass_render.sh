#!/usr/bin/env bash
# Bounces a stereo track through ORVANTEAU in a headless Ardour session and checks
# that, under Ardour's latency compensation, the output lines up with the track's
# audio to the sample: with "Bypass Processing" on (the input, delayed by the
# reported latency, must come out unchanged) and with the crossfeed on (its direct
# path peaks at the reported latency). A bounce without the plug-in checks the
# harness itself.
#
# Bounce rather than export: Ardour 7.3's export graph corrupts its own heap now and
# then here (with or without a plug-in, from Lua and from ardour7-export alike),
# while a bounce renders the track in the calling thread and compensates the
# processors' reported latency as playback does.
set -euo pipefail
luasession="$1"
bundle="$2"

lib_dir="$(dirname "$luasession")"
ardour="$(basename "$lib_dir")"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# Ardour keeps its configuration and plug-in cache under the home directory; a
# scratch one keeps the real home untouched.
export HOME="$scratch" XDG_CONFIG_HOME="$scratch/.config" XDG_CACHE_HOME="$scratch/.cache" \
       XDG_DATA_HOME="$scratch/.local/share"
export LD_LIBRARY_PATH="$lib_dir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
export ARDOUR_DATA_PATH="/usr/share/$ardour" ARDOUR_CONFIG_PATH="/etc/$ardour" ARDOUR_DLL_PATH="$lib_dir"

fail() { echo "FAIL: $*" >&2; exit 1; }
# Ardour is chatty; its log is shown only when a session fails or hangs.
run_session() {
    timeout -k 10 120 "$luasession" "$scratch/$1.lua" >"$scratch/$1.log" 2>&1 \
        || { cat "$scratch/$1.log"; fail "$2"; }
}

rate=48000
session="$scratch/session"
mkdir -p "$HOME/.vst3"
cp -r "$bundle" "$HOME/.vst3/ORVANTEAU.vst3"
# A session only loads plug-ins the scanner has indexed into the cache, and
# Ardour takes a cache entry written in the module's own second for stale.
find "$HOME/.vst3" -exec touch -h -d '1 hour ago' {} +
"$lib_dir/ardour-vst3-scanner" -q "$HOME/.vst3/ORVANTEAU.vst3" \
    || fail "Ardour's VST3 scanner rejected the bundle"

# Shared by both sessions: the dummy backend needs no sound card, display or server.
# Session objects held by Lua must be released before the session closes, or
# Ardour touches them after freeing the session on the way out.
cat >"$scratch/engine.lua" <<EOF
local backend = AudioEngine:set_backend("None (Dummy)", "", "")
assert(backend and not backend:isnil(), "no dummy backend")
backend:set_device_name("Silence")
AudioEngine:set_sample_rate($rate)
AudioEngine:set_buffer_size(1024)
assert(AudioEngine:start(false) == 0, "the dummy engine did not start")

function wait_for(what, done)
  local deadline = ARDOUR.LuaAPI.monotonic_time() + 60e6
  while not done() do
    assert(ARDOUR.LuaAPI.monotonic_time() < deadline, "timed out waiting for " .. what)
    ARDOUR.LuaAPI.usleep(10000)
  end
end

function in_session(work)
  work()
  collectgarbage()
  collectgarbage()
  close_session()
end
EOF

# Lua has no file import here, so the session records half a second from the
# dummy input to get a stereo region and its two source files; the test signal
# then replaces the recorded audio in those files.
cat >"$scratch/record.lua" <<EOF
dofile("$scratch/engine.lua")
create_session("$session", "session", $rate)
in_session(function()
  local track = Session:new_audio_track(2, 2, nil, 1, "Source", -1, ARDOUR.TrackMode.Normal, true):front()
  track:rec_enable_control():set_value(1, PBD.GroupControlDisposition.NoGroup)
  Session:maybe_enable_record(false)
  Session:request_roll(ARDOUR.TransportRequestSource.TRS_UI)
  wait_for("recording", function() return Session:transport_sample() >= $rate / 2 end)
  Session:request_stop(false, false, ARDOUR.TransportRequestSource.TRS_UI)
  wait_for("the recorded region", function() return track:playlist():n_regions() == 1 end)
  Session:save_state("", false, false, false, false, false)
end)
EOF
run_session record "could not record the source region"

shopt -s nullglob
sources=("$session"/interchange/*/audiofiles/*%L.wav "$session"/interchange/*/audiofiles/*%R.wav)
shopt -u nullglob
[[ ${#sources[@]} == 2 ]] || fail "expected one recorded left and right file, found: ${sources[*]:-none}"

cat >"$scratch/wav.py" <<'EOF'
import struct, sys

def chunks(path):
    with open(path, 'rb') as f:
        data = f.read()
    if data[:4] != b'RIFF' or data[8:12] != b'WAVE':
        sys.exit(f'{path}: not a WAV file')
    pos = 12
    while pos + 8 <= len(data):
        tag, size = struct.unpack_from('<4sI', data, pos)
        yield tag, data[pos + 8:pos + 8 + size]
        pos += 8 + size + (size & 1)

def read_mono(path):
    """The samples of a mono 32-bit float WAV file, as Ardour writes them."""
    fmt = None
    for tag, body in chunks(path):
        if tag == b'fmt ':
            fmt = struct.unpack_from('<HHIIHH', body)
        elif tag == b'data':
            if fmt is None or fmt[0] not in (3, 0xFFFE) or fmt[1] != 1 or fmt[5] != 32:
                sys.exit(f'{path}: not mono 32-bit float ({fmt})')
            return list(struct.unpack(f'<{len(body) // 4}f', body))
    sys.exit(f'{path}: no audio')

def write_mono(path, samples, rate):
    body = struct.pack(f'<{len(samples)}f', *samples)
    with open(path, 'wb') as f:
        f.write(b'RIFF' + struct.pack('<I', 4 + 24 + 12 + 8 + len(body)) + b'WAVE')
        f.write(b'fmt ' + struct.pack('<IHHIIHH', 16, 3, 1, rate, rate * 4, 4, 32))
        f.write(b'fact' + struct.pack('<II', 4, len(samples)))
        f.write(b'data' + struct.pack('<I', len(body)) + body)
EOF

# Each channel holds a single impulse, each at its own place off any block
# boundary, so a bounce shows where each channel's input went.
PYTHONPATH="$scratch" python3 - "$rate" "${sources[@]}" <<'EOF'
import sys
from wav import read_mono, write_mono

rate = int(sys.argv[1])
for path, at in zip(sys.argv[2:], (10007, 15013)):
    n = len(read_mono(path))
    if n <= at + 5000:
        sys.exit(f'{path}: only {n} samples recorded')
    samples = [0.0] * n
    samples[at] = 0.5
    write_mono(path, samples, rate)
EOF

# Bounces the region's span with processing three times: without the plug-in,
# then through it with "Bypass Processing" on, then off. Each line of
# bounces.txt names a bounce and its left and right files.
cat >"$scratch/render.lua" <<EOF
dofile("$scratch/engine.lua")
load_session("$session", "session")
in_session(function()
  local track = Session:route_by_name("Source"):to_track()
  local region
  for r in track:playlist():region_list():iter() do region = r end
  local first = region:position():samples()
  local last = first + region:length():samples()
  local list = assert(io.open("$scratch/bounces.txt", "w"))

  local function bounce(name)
    local out = track:bounce_range(first, last, ARDOUR.InterThreadInfo(), track:main_outs(), false, name)
    assert(not out:isnil() and out:to_audioregion():n_channels() == 2, "the " .. name .. " bounce failed")
    list:write(name, " ", out:source(0):to_filesource():path(), " ", out:source(1):to_filesource():path(), "\n")
  end

  bounce("none")

  local info
  for p in ARDOUR.LuaAPI.list_plugins():iter() do
    if p.name == "ORVANTEAU" and p.type == ARDOUR.PluginType.VST3 then info = p end
  end
  assert(info, "Ardour does not list ORVANTEAU")
  local insert = ARDOUR.LuaAPI.new_plugin(Session, info.unique_id, info.type, "")
  assert(not insert:isnil() and track:add_processor_by_index(insert, 0, nil, true) == 0,
         "could not insert ORVANTEAU on the track")

  local plugin = insert:to_insert():plugin(0)
  local bypass
  for i = 0, plugin:parameter_count() - 1 do
    if plugin:parameter_is_control(i) and plugin:parameter_is_input(i)
       and plugin:parameter_label(i) == "Bypass Processing" then bypass = i end
  end
  assert(bypass, "no \"Bypass Processing\" parameter")
  local latency = insert:signal_latency()
  print(string.format("ORVANTEAU reports %d samples of latency to Ardour", latency))
  assert(latency > 0, "no latency reported, so there is nothing for Ardour to compensate")

  for _, case in ipairs({ { "bypass", 1 }, { "crossfeed", 0 } }) do
    assert(ARDOUR.LuaAPI.set_processor_param(insert, bypass, case[2])
           and ARDOUR.LuaAPI.get_processor_param(insert, bypass) == case[2],
           "could not set \"Bypass Processing\" to " .. case[2])
    bounce(case[1])
  end
  list:close()
end)
EOF
run_session render "the Ardour session could not bounce the track"
grep -F 'ORVANTEAU reports' "$scratch/render.log"

PYTHONPATH="$scratch" python3 - "$scratch/bounces.txt" "${sources[@]}" <<'EOF'
import sys
from wav import read_mono

with open(sys.argv[1]) as f:
    bounces = {name: paths for name, *paths in (line.split() for line in f)}
if sorted(bounces) != ['bypass', 'crossfeed', 'none']:
    sys.exit(f'FAIL: missing bounces, got {sorted(bounces)}')
sources = [read_mono(p) for p in sys.argv[2:]]
peak = lambda x: max(range(len(x)), key=lambda i: abs(x[i]))

failures = []
for name in ('none', 'bypass', 'crossfeed'):
    for side, source, path in zip('LR', sources, bounces[name]):
        output = read_mono(path)
        want, got = peak(source), peak(output)
        error = max(abs(a - b) for a, b in zip(source, output))
        line = (f'{name:9} {side}: source impulse at {want}, bounced peak at {got} '
                f'({output[got]:+.4f}), offset {got - want:+d}, largest difference from the source {error:.2g}')
        print(line)
        if got != want:
            failures.append(line)
        # Without the plug-in or bypassed, the track must come out as it went in;
        # the crossfeed must not, or that bounce never took the crossfeed path.
        if name != 'crossfeed' and (len(output) != len(source) or error > 1e-6):
            failures.append(f'{name} {side}: the bounce is not the source ({len(output)} samples, up to {error:.2g} off)')
        if name == 'crossfeed' and error <= 1e-6:
            failures.append(f'{name} {side}: the bounce is the untouched source')
if failures:
    sys.exit('FAIL: the bounces do not line up with the source:\n  ' + '\n  '.join(failures))
print('All bounces line up with the source.')
EOF
