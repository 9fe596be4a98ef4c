"""Writing Cairo surfaces as the shipped PNG files."""

import os
import shutil
import struct
import subprocess
import tempfile
import zlib

from PIL import Image


def to_image(surface):
    """Straight-alpha RGBA image from a Cairo ARGB32 surface (premultiplied BGRA in memory)."""
    surface.flush()
    size = (surface.get_width(), surface.get_height())
    stride = surface.get_stride()
    return Image.frombuffer("RGBA", size, bytes(surface.get_data()), "raw", "BGRa", stride, 1)


def write_rgba(surface, path):
    """Opaque pictures stay 8-bit RGBA (colour type 6)."""
    image = to_image(surface)
    if image.getextrema()[3][0] != 255:
        raise SystemExit(f"artwork: {os.path.basename(path)} is meant to be opaque")
    _atomic_save(path, lambda tmp: image.save(tmp, "PNG", optimize=True))


def write_palette(surface, path):
    """Film strips become 8-bit palette PNGs with a transparency table.

    pngquant keeps the colours close (it fails rather than dropping below the
    minimum quality), and does not dither so that flat areas stay flat. Fully
    transparent entries are then made black, so that a back end that filters
    the pixels before it applies their alpha cannot pull a tint into the edges.
    """
    if shutil.which("pngquant") is None:
        raise SystemExit("artwork: pngquant not found (apt-get install pngquant)")
    image = to_image(surface)
    with tempfile.TemporaryDirectory() as work:
        rgba = os.path.join(work, "in.png")
        image.save(rgba, "PNG")
        quantised = os.path.join(work, "out.png")
        result = subprocess.run(
            [
                "pngquant",
                "--quality=85-100",
                "--speed=1",
                "--nofs",
                "--strip",
                "--output",
                quantised,
                "--",
                rgba,
            ],
            capture_output=True,
            text=True,
        )
        if result.returncode != 0:
            raise SystemExit(
                f"artwork: pngquant failed on {os.path.basename(path)} "
                f"(exit {result.returncode}): {result.stderr.strip()}"
            )
        with open(quantised, "rb") as f:
            data = _black_transparent_entries(f.read(), os.path.basename(path))
        _atomic_save(path, lambda tmp: _write_bytes(tmp, data))


def _write_bytes(path, data):
    with open(path, "wb") as f:
        f.write(data)


def _chunks(data):
    """(type, body) of each chunk of a PNG file, in order."""
    pos = 8
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos : pos + 4])
        yield data[pos + 4 : pos + 8], data[pos + 8 : pos + 8 + length]
        pos += 12 + length


def _black_transparent_entries(data, name):
    """The palette PNG with every entry of alpha 0 in its tRNS chunk set to black."""
    chunks = list(_chunks(data))
    alphas = next((body for kind, body in chunks if kind == b"tRNS"), b"")
    clear = [i for i, alpha in enumerate(alphas) if alpha == 0]
    if not clear:
        raise SystemExit(f"artwork: {name} has no fully transparent palette entry")
    out = bytearray(data[:8])
    for kind, body in chunks:
        if kind == b"PLTE":
            body = bytearray(body)
            for i in clear:
                body[3 * i : 3 * i + 3] = b"\0\0\0"
            body = bytes(body)
        out += struct.pack(">I", len(body)) + kind + body
        out += struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    return bytes(out)


def _atomic_save(path, write):
    """Writes beside the target and renames, so a failed run leaves the old file intact."""
    folder = os.path.dirname(os.path.abspath(path))
    fd, tmp = tempfile.mkstemp(prefix=".artwork-", suffix=".png", dir=folder)
    os.close(fd)
    try:
        write(tmp)
        os.chmod(tmp, 0o644)
        os.replace(tmp, path)
    except BaseException:
        if os.path.exists(tmp):
            os.unlink(tmp)
        raise
