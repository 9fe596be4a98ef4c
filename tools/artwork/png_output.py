"""Writing Cairo surfaces as the shipped PNG files."""

import os
import shutil
import subprocess
import tempfile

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
    minimum quality), and does not dither so that flat areas stay flat.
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
        _atomic_save(path, lambda tmp: shutil.copyfile(quantised, tmp))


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
