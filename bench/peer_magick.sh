#!/bin/sh
# The job done the way a user would script it with ImageMagick: a shell loop,
# `identify` for each picture's size and one `convert` that draws the two
# copies onto the previous picture's result. Writes FOLDER/bmp/*.bmp and
# FOLDER/bmp/index.htm, the same pictures and page as kestravo-cli.
#
# Usage: peer_magick.sh FOLDER    (CONVERT and IDENTIFY pick the programs)
set -eu
folder=$1
convert=${CONVERT:-convert}
identify=${IDENTIFY:-identify}
out=$folder/bmp
mkdir -p "$out"
canvas=$out/.canvas.ppm
"$convert" -size 193x170 xc:'#F0F0F0' "$canvas"

# The names the bench makes need neither escaping nor percent-encoding.
page=$out/.index.htm
printf '<html>\r\n<head>\r\n<title>Corvanta</title>\r\n</head>\r\n<body>\r\n<p>\r\n' >"$page"
count=0
for gif in $(ls "$folder" | grep -i '\.gif$' | LC_ALL=C sort -f); do
    size=$("$identify" -format '%w %h' "$folder/$gif[0]")
    # awk's %.0f rounds halves to even, like the program's geometry.
    geometry=$(echo "$size" | awk '{
        w = $1 + 4; h = $2 + 4
        printf "%.0fx%.0f+%.0f+%.0f %.0fx%.0f+%.0f+%.0f %.0f\n",
            w * 0.24, h * 0.66, w * 0.71, h * 0.06, w * 0.24, h * 0.16, w * 0.72, h * 0.66, h * 0.3 }')
    set -- $geometry
    bmp=${gif%????}.bmp
    # The first frame on its screen over the background colour; crops are
    # clipped to the picture, the composite to the canvas.
    "$convert" "$folder/$gif[0]" -background '#F0F0F0' -flatten -write mpr:picture +delete \
        "$canvas" \
        \( mpr:picture -crop "$1" +repage \) -geometry +0+0 -composite \
        \( mpr:picture -crop "$2" +repage \) -geometry +0+"$3" -composite \
        -type TrueColor -write "$canvas" BMP3:"$out/$bmp"
    printf '<img src="%s" width= 193  height= 170  alt="%s">\r\n' "$bmp" "$bmp" >>"$page"
    count=$((count + 1))
    [ $((count % 4)) -eq 0 ] && printf '</p>\r\n<p>\r\n' >>"$page"
done
printf '</p>\r\n</body>\r\n</html>\r\n' >>"$page"
mv "$page" "$out/index.htm"
rm -f "$canvas"
