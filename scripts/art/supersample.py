"""Drawing a picture larger than its size and bringing it down, so that its
edges are anti-aliased: the one scaler of the art scripts."""

from PIL import Image, ImageDraw

from palette import TRANSPARENT


class Canvas:
    """A `width` x `height` picture, drawn `scale` times larger on `image`
    with `draw`."""

    def __init__(self, width, height, scale, background=TRANSPARENT):
        self.width, self.height, self.scale = width, height, scale
        self.image = Image.new("RGBA", (width * scale, height * scale), background)
        self.draw = ImageDraw.Draw(self.image)

    def s(self, v):
        """A length in the picture's pixels, in the drawing's (rounded)."""
        return int(round(v * self.scale))

    def result(self, mode=None):
        """The picture at its size through a Lanczos filter, first turned
        into `mode` when one is given."""
        image = self.image.convert(mode) if mode else self.image
        return image.resize((self.width, self.height), Image.LANCZOS)

    def averaged(self):
        """The picture at its size, each pixel the mean of the block it
        covers: the box filter that keeps a small icon's edges crisp."""
        return self.image.reduce(self.scale)
