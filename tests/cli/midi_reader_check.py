"""A standard MIDI reader (mido) accepts the tool's MIDI files of the demo song
BLUES, played twice, with the band and with the chords alone, and reads back
what the tool means to write.

Usage: midi_reader_check.py VARNELO_CLI DEMO_FILE
Exits 77 (skipped) when mido is not installed.
"""

import os
import subprocess
import sys
import tempfile

SKIPPED = 77

try:
    import mido
except ImportError:
    print("SKIPPED: python3-mido is not installed (scripts/install-deps installs it), "
          "so no standard reader has checked the MIDI files")
    sys.exit(SKIPPED)

BLUES = 4
BLUES_BPM = 96
BLUES_ROWS = 12
PASSES = 2


def written(cli, demo, *options):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "blues.mid")
        subprocess.run([cli, "midi", demo, str(BLUES), "-o", path, "--repeat", str(PASSES),
                        *options], check=True)
        return mido.MidiFile(path)  # raises on anything that is not a sound file


def check_band(bass_track, drum_track):
    """The bass on channel 2, the drums on channel 10, in every bar of both
    passes, each note ended."""
    for track, channel in ((bass_track, 1), (drum_track, 9)):
        sounding, bars, tick = set(), set(), 0
        for message in track:
            tick += message.time
            if message.type == "note_on":
                assert message.channel == channel, message
                sounding.add(message.note)
                bars.add(tick // 1920)
            elif message.type == "note_off":
                sounding.discard(message.note)
        assert not sounding, (track.name, sounding)
        assert bars == set(range(BLUES_ROWS * PASSES)), (track.name, sorted(bars))


def main():
    cli, demo = sys.argv[1:3]
    band = written(cli, demo)
    assert [track.name for track in band.tracks][1:] == ["Chords", "Bass", "Drums"], band.tracks
    check_band(band.tracks[2], band.tracks[3])
    check_chords(band.tracks[0], band.tracks[1])

    midi = written(cli, demo, "--chords-only")
    assert len(midi.tracks) == 2, len(midi.tracks)
    check_chords(*midi.tracks)
    seconds = PASSES * BLUES_ROWS * 4 * 60 / BLUES_BPM
    for played in (band, midi):
        assert played.type == 1, played.type
        assert played.ticks_per_beat == 480, played.ticks_per_beat
        assert abs(played.length - seconds) < 1e-6, (played.length, seconds)
    print("mido reads the MIDI files of BLUES as written")


def check_chords(tempo_track, chord_track):

    tempos = [m.tempo for m in tempo_track if m.type == "set_tempo"]
    assert tempos == [mido.bpm2tempo(BLUES_BPM)], tempos
    meters = [(m.numerator, m.denominator) for m in tempo_track if m.type == "time_signature"]
    assert meters == [(4, 4)], meters

    # A marker at the start of every bar: the twelve bars of BLUES, twice.
    markers, tick = [], 0
    for message in tempo_track:
        tick += message.time
        if message.type == "marker":
            markers.append((tick, message.text))
    expected = [(bar * 1920, "ENDING" if bar % BLUES_ROWS == BLUES_ROWS - 1 else "BLUES")
                for bar in range(BLUES_ROWS * PASSES)]
    assert markers == expected, markers

    # Every note on channel 1 at velocity 80, each one ended; A 7TH first.
    sounding, started = set(), []
    for message in chord_track:
        if message.type == "note_on":
            assert (message.channel, message.velocity) == (0, 80), message
            sounding.add(message.note)
            started.append(message.note)
        elif message.type == "note_off":
            sounding.remove(message.note)
    assert not sounding, sounding
    assert started[:4] == [57, 61, 64, 67], started[:4]


if __name__ == "__main__":
    main()
