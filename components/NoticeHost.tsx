import { useEffect, useState } from 'react';
import { Pressable, StyleSheet, Text, View } from 'react-native';

import { pressNoticeButton, subscribeNotices, type Notice } from '@/services/notice';

/** Shows the oldest pending notice as a dialog over the page. */
export default function NoticeHost() {
  const [notices, setNotices] = useState<readonly Notice[]>([]);

  useEffect(() => subscribeNotices(setNotices), []);

  const notice = notices[0];
  if (!notice) return null;

  return (
    <View style={styles.backdrop} pointerEvents="box-none">
      <View style={styles.dialog} role="alertdialog" aria-label={notice.title} testID="notice">
        <Text style={styles.title}>{notice.title}</Text>
        <Text style={styles.text}>{notice.text}</Text>
        <View style={styles.buttons}>
          {notice.buttons.map((button, index) => (
            <Pressable
              key={`${index}-${button.text}`}
              role="button"
              onPress={() => pressNoticeButton(notice.id, button)}
              style={styles.button}
            >
              <Text style={styles.buttonText}>{button.text}</Text>
            </Pressable>
          ))}
        </View>
      </View>
    </View>
  );
}

const styles = StyleSheet.create({
  backdrop: {
    position: 'absolute',
    top: 0,
    bottom: 0,
    left: 0,
    right: 0,
    alignItems: 'center',
    justifyContent: 'center',
    backgroundColor: 'rgba(0,0,0,0.35)',
    zIndex: 1000,
  },
  dialog: {
    width: '85%',
    maxWidth: 360,
    backgroundColor: '#fff',
    borderRadius: 12,
    paddingHorizontal: 20,
    paddingTop: 20,
    paddingBottom: 8,
  },
  title: { fontFamily: 'Outfit_400Regular', fontSize: 18, fontWeight: 'bold', color: '#000', marginBottom: 8 },
  text: { fontFamily: 'Outfit_400Regular', fontSize: 14, color: '#000', marginBottom: 12 },
  buttons: { flexDirection: 'row', justifyContent: 'flex-end', flexWrap: 'wrap' },
  button: { paddingVertical: 10, paddingHorizontal: 12 },
  buttonText: { fontFamily: 'Outfit_400Regular', fontSize: 15, fontWeight: '600', color: '#FE8655' },
});
