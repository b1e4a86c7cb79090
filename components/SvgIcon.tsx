import { useEffect, useState } from 'react';
import { View } from 'react-native';
import { SvgXml } from 'react-native-svg';

import { Load } from '@/services/dispatch';
import { fetchIcon } from '@/services/icons';

type Props = { uri: string; width: number | `${number}%`; height: number };

/**
 * An SVG drawn from its address in a box of its size: the box keeps its place while the file
 * downloads and when the download fails or times out, so nothing around it moves when it
 * arrives. The download ends with the box.
 */
export default function SvgIcon({ uri, width, height }: Props) {
  const [xml, setXml] = useState<string | null>(null);
  useEffect(() => {
    setXml(null);
    const drawing = new Load();
    // A failed download draws nothing.
    fetchIcon(uri, drawing).then(setXml, () => {});
    return () => drawing.end();
  }, [uri]);
  return <View style={{ width, height }}>{xml !== null ? <SvgXml xml={xml} width={width} height={height} /> : null}</View>;
}
